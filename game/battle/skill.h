#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/battle/damage.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng
class Database;
class SFX;

// A cast skill on the stage. Its level (the damage rules read `lv`) is the owned level when it
// starts; the id comes from the digits of its object's name. It hits each monster it touches once,
// at most kMaxHits of them, and removes itself once its animation has played through.
//
// Needs a trigger BoxCollider touching monsters only, and an Animator (without one it stays).
class Skill final : public eng::Component, public SkillHit {
public:
    static constexpr int kMaxHits = 10;
    static constexpr float kHitWindow = 0.03f;

    int id = 0;
    int hitCount = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onContactBegin(eng::Collider& self, eng::Collider& other) override;

    // The collider is only live for a moment after the cast.
    eng::Routine HitWindow();

    // All decimal digits of `name` read as one number; -1 without digits (and on overflow).
    static int IdFromName(std::string_view name);

private:
    void colliderOff();

    eng::Animator* animator_ = nullptr;
    std::array<eng::GameObject*, kMaxHits> hitList_{};
    eng::Handle<Database> db_;
    eng::Handle<SFX> sfx_;
};
