/*
 * Creates tweens and sequences and registers them with the app's TweenService, whose shared
 * pointer keeps them alive while callers hold only weak handles. The property functions differ
 * just in the getter, setter and end value they hand to `to`. Killing goes by the address of the
 * target.
 */
#include "engine/tween/tweens.h"

#include "engine/core/app.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace eng {

App& Tweens::ownerApp(Component& c) { return c.app(); }
App& Tweens::ownerApp(GameObject& o) { return o.app(); }

Tween Tweens::make(App& app, detail::TweenOwner owner, float duration, std::function<void()> begin,
                   std::function<void(float)> apply) {
    // An owner that is already going away gives an empty handle, on which later calls do nothing.
    if (!owner.alive()) return {};
    auto node = std::make_shared<detail::Tweener>(std::move(owner), duration, std::move(begin), std::move(apply));
    // Passed as a copy, because the handle is still to be made from `node`; the service's copy
    // then outlives this function.
    app.service<TweenService>().add(node);
    return Tween(node);
}

Tween Tweens::move(GameObject& target, Vec2 worldEnd, float duration) {
    // The lambdas capture a plain pointer, so they may run only while the target lives.
    GameObject* o = &target;
    return to(
        target, [o] { return o->position(); }, [o](Vec2 p) { o->setPosition(p); }, worldEnd, duration);
}

Tween Tweens::scale(GameObject& target, Vec2 end, float duration) {
    GameObject* o = &target;
    return to(
        target, [o] { return o->localScale(); }, [o](Vec2 s) { o->setLocalScale(s); }, end, duration);
}

Tween Tweens::localY(GameObject& target, float endY, float duration) {
    GameObject* o = &target;
    return to(
        target, [o] { return o->localPosition().y; },
        [o](float y) {
            // x is read again at each step, so other code can move the object sideways while this
            // tween runs.
            o->setLocalPosition({o->localPosition().x, y});
        },
        endY, duration);
}

Tween Tweens::alpha(Sprite& target, float end, float duration) {
    Sprite* s = &target;
    return to(
        target, [s] { return s->color().a; }, [s](float a) { s->setAlpha(a); }, end, duration);
}

Tween Tweens::alpha(CanvasGroup& target, float end, float duration) {
    CanvasGroup* g = &target;
    return to(
        target, [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, end, duration);
}

Tween Tweens::color(Image& target, Color end, float duration) {
    Image* i = &target;
    return to(
        target, [i] { return i->color(); }, [i](Color c) { i->setColor(c); }, end, duration);
}

Tween Tweens::alpha(Image& target, float end, float duration) {
    Image* i = &target;
    return to(
        target, [i] { return i->color().a; },
        [i](float a) {
            // Only alpha is replaced in the current colour, so changes made to red, green or blue
            // during the fade are kept.
            Color c = i->color();
            c.a = a;
            i->setColor(c);
        },
        end, duration);
}

Sequence Tweens::sequence(Component& owner) {
    detail::TweenOwner o(owner);
    if (!o.alive()) return {};
    auto node = std::make_shared<detail::SequenceNode>(std::move(o));
    // Registered while still empty; the caller fills the timeline through the handle before the
    // service first steps it.
    owner.app().service<TweenService>().add(node);
    return Sequence(node);
}

Sequence Tweens::sequence(GameObject& owner) {
    detail::TweenOwner o(owner);
    if (!o.alive()) return {};
    auto node = std::make_shared<detail::SequenceNode>(std::move(o));
    owner.app().service<TweenService>().add(node);
    return Sequence(node);
}

int Tweens::kill(Component& target) {
    // Looks the service up without creating it: if there is none, no tween can be running and the
    // count is 0.
    auto* s = target.app().findService<TweenService>();
    return s ? s->killTweensOf(&target) : 0;
}

int Tweens::kill(GameObject& target) {
    auto* s = target.app().findService<TweenService>();
    // Matches tweens made for the object itself. Those made for one of its components carry the
    // component's address as key and play on.
    return s ? s->killTweensOf(&target) : 0;
}

}  // namespace eng
