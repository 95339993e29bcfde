#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class App;
class CanvasGroup;
class Component;
class GameObject;
class Image;
class Sprite;

namespace detail {
inline float tweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 tweenLerp(Vec2 a, Vec2 b, float t) { return {tweenLerp(a.x, b.x, t), tweenLerp(a.y, b.y, t)}; }
inline Color tweenLerp(Color a, Color b, float t) {
    return {tweenLerp(a.r, b.r, t), tweenLerp(a.g, b.g, t), tweenLerp(a.b, b.b, t), tweenLerp(a.a, b.a, t)};
}
}  // namespace detail

// Makes tweens. Every tween belongs to an owner, a component or an object: it dies with it (see
// TweenService for when tweens step). The value moves from what `get` returns when the tween begins
// (its first step, or its turn in a sequence) to `end`, with OutQuad easing unless told otherwise.
// `set` is only ever called while the owner lives, so it may use the owner freely. An owner that is
// already destroyed, or marked for destruction, gets an inactive handle and nothing runs.
class Tweens {
public:
    Tweens() = delete;

    template <class T, class Get, class Set>
    static Tween to(Component& owner, Get get, Set set, T end, float duration) {
        return to(detail::TweenOwner(owner), ownerApp(owner), std::move(get), std::move(set), end, duration);
    }
    template <class T, class Get, class Set>
    static Tween to(GameObject& owner, Get get, Set set, T end, float duration) {
        return to(detail::TweenOwner(owner), ownerApp(owner), std::move(get), std::move(set), end, duration);
    }

    // The object's world position (GameObject::position), owned by the object.
    static Tween move(GameObject& target, Vec2 worldEnd, float duration);
    // The object's local scale, owned by the object.
    static Tween scale(GameObject& target, Vec2 end, float duration);
    // The object's local y; x is left as it is at every step.
    static Tween localY(GameObject& target, float endY, float duration);
    // The alpha of a sprite's colour, owned by the sprite.
    static Tween alpha(Sprite& target, float end, float duration);
    // A group's alpha, owned by the group (which keeps it within 0..1).
    static Tween alpha(CanvasGroup& target, float end, float duration);
    // An interface image's colour (all four channels), or its alpha alone; owned by the image.
    static Tween color(Image& target, Color end, float duration);
    static Tween alpha(Image& target, float end, float duration);

    static Sequence sequence(Component& owner);
    static Sequence sequence(GameObject& owner);

    // Kills, without completing, every tween and sequence whose owner is `target` (not those of its
    // components or children). Returns how many were running.
    static int kill(Component& target);
    static int kill(GameObject& target);

private:
    static App& ownerApp(Component& c);
    static App& ownerApp(GameObject& o);
    static Tween make(App& app, detail::TweenOwner owner, float duration, std::function<void()> begin,
                      std::function<void(float)> apply);

    template <class T, class Get, class Set>
    static Tween to(detail::TweenOwner owner, App& app, Get get, Set set, T end, float duration) {
        auto from = std::make_shared<T>();
        return make(
            app, std::move(owner), duration, [from, get = std::move(get)]() mutable { *from = get(); },
            [from, set = std::move(set), end](float eased) mutable {
                // The ends are set as given, not recomputed, so a finished tween sits exactly on them.
                if (eased == 0.0f) set(*from);
                else if (eased == 1.0f) set(end);
                else set(detail::tweenLerp(*from, end, eased));
            });
    }
};

}  // namespace eng
