/*
 * Plays one-shot animations on objects that are switched on and off instead of being made anew.
 * Switching on starts the state, and update switches the object off once the normalized time
 * passes 1, which is one full play.
 */
#include "game/battle/effect.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/ui/sfx.h"

namespace {

eng::Animator* animatorOfChild(const eng::GameObject& o, std::size_t index) {
    eng::GameObject* c = o.child(index);
    return c ? c->get<eng::Animator>() : nullptr;
}

}  // namespace

eng::Animator* Effect::animator() const { return animatorOfChild(gameObject(), 0); }

void Effect::onEnable() {
    if (eng::Animator* a = animator()) a->play(kState);
}

void Effect::update() {
    const eng::Animator* a = animator();
    if (!a || a->normalizedTime() > 1.0f) gameObject().setActive(false);
}

eng::Animator* RandomEffectPopup::animator() const { return animatorOfChild(gameObject(), 1); }

// The sound object is fetched before the first switch-on, because onEnable needs it for the result
// sound.
void RandomEffectPopup::awake() { sfx_ = HandleOf(SFX::Instance()); }

void RandomEffectPopup::onEnable() {
    if (eng::Animator* a = animator()) a->play(Effect::kState);
    if (SFX* sfx = sfx_.get()) sfx->Play_RandomResult();
}

void RandomEffectPopup::update() {
    const eng::Animator* a = animator();
    if (!a || a->normalizedTime() > 1.0f) gameObject().setActive(false);
}
