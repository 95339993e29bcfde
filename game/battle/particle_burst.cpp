/*
 * Plays a burst as a pure function of its age: update advances the age and apply sets scale, alpha
 * and positions from the fraction t. Nothing accumulates in the sprites, so applying t = 0 on
 * switch-on wipes what the last burst left.
 */
#include "game/battle/particle_burst.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/render/sprite.h"

void ParticleBurst::awake() {
    core_ = gameObject().get<eng::Sprite>();
    fragments_.clear();
    directions_.clear();
    const std::size_t n = gameObject().childCount();
    for (std::size_t i = 0; i < n; ++i) {
        auto* s = gameObject().child(i)->get<eng::Sprite>();
        if (!s) continue;
        fragments_.push_back(s);
        // Even angles, flattened and lifted so the burst leans upward: for i = 0 the direction is
        // about (0.92, 0.66).
        const float a = 6.2831853f * float(i) / float(n) + 0.4f;
        directions_.push_back({std::cos(a), std::sin(a) * 0.8f + 0.35f});
    }
}

void ParticleBurst::onEnable() {
    age_ = 0.0f;
    apply(0.0f);
}

void ParticleBurst::update() {
    // The picture is handed to the core sprite after the switch-on; the fragments follow it.
    if (core_)
        for (eng::Sprite* f : fragments_)
            if (f->picture() != core_->picture()) f->setPicture(core_->picture());
    age_ += time().deltaTime;
    const float t = lifetime > 0.0f ? age_ / lifetime : 1.0f;
    // Written as a negation so that a NaN fraction also ends the burst.
    if (!(t < 1.0f)) {
        gameObject().setActive(false);
        return;
    }
    apply(t);
}

void ParticleBurst::apply(float t) {
    const float fade = 1.0f - t;
    if (core_) {
        core_->setAlpha(0.8f * fade * fade);
        gameObject().setLocalScale({1.0f + 0.3f * t, 1.0f - 0.4f * t});
    }
    for (std::size_t i = 0; i < fragments_.size(); ++i) {
        fragments_[i]->gameObject().setLocalPosition(directions_[i] * (spread * lifetime * t));
        fragments_[i]->setAlpha(fade);
    }
}
