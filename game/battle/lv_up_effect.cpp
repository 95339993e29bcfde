/*
 * Plays the level-up animation once and destroys its object when the normalized time passes 1 or
 * no animator exists.
 */
#include "game/battle/lv_up_effect.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/battle/effect.h"

void LvUpEffect::start() {
    animator_ = gameObject().get<eng::Animator>();
    if (animator_) animator_->play(Effect::kState);
}

void LvUpEffect::update() {
    if (!animator_ || animator_->normalizedTime() > 1.0f) gameObject().destroy();
}
