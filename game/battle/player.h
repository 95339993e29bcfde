#pragma once
#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/items/battle_views.h"

class AnalyticsReports;
class Database;
class PlayerAttack;
class PlayerBody;
class PlayerExp;
class SFX;
class Status;
namespace eng {
class Animator;
class BoxCollider;
class GameObject;
class Sprite;
}  // namespace eng

// The character at the left of the stage. It never moves by itself; monsters can push it. Turned on
// by the stage manager once the stage is set up, it fades in and starts shooting. Three ways to die:
// by hit points (DieHP0, a fade-out), by a monster's body touching it, and by being pushed past the
// death line. The stage manager reacts to `die_Start` or `die_End`.
//
// Each frame it also decides whether a monster is in range and applies at most one level-up (with
// the save that the experience check makes every frame below level 100).
//
// Needs a PlayerBody and a PlayerAttack on its object; a Sprite, an Animator and a BoxCollider are
// optional.
class Player final : public eng::Component, public CharacterView {
public:
    static constexpr float kSpawnX = -0.8f;
    static constexpr float kSpawnY = 0.83f;
    static constexpr float kDeathLineX = -1.55f;
    static constexpr float kRangeX = 1.4f;        // a monster at or left of this x is in range
    static constexpr float kFadeSeconds = 0.75f;  // divided by `speed`

    void awake() override;
    void start() override;
    void update() override;

    // Death by hit points; called by the damage rules when the hit points reach 0. A second call
    // while dying does nothing.
    void DieHP0();
    // The experience check: at most one level per call, then the save.
    void EXP();

    float speed = 0.0f;        // the stage's move speed, written every frame by the stage manager
    float attackSpeed = 0.0f;  // seconds between shots, written likewise
    bool die_Start = false;
    bool die_End = false;
    eng::Template lvUpEffect;  // made at the character at every level-up; may be empty

    PlayerBody* body() const { return body_; }
    PlayerAttack* attack() const { return attack_; }
    // Level-ups made by this character, for the run summary and tests.
    int levelUps() const { return levelUps_; }

    eng::GameObject& CharacterObject() override { return gameObject(); }
    bool CharacterDown() const override { return die_Start || die_End; }

private:
    void InRange();
    float fadeSeconds() const;

    PlayerBody* body_ = nullptr;
    PlayerAttack* attack_ = nullptr;
    eng::Sprite* sprite_ = nullptr;
    eng::Animator* animator_ = nullptr;
    eng::BoxCollider* collider_ = nullptr;
    float baseAnimationSpeed_ = 1.0f;
    eng::Handle<eng::GameObject> monsters_;
    eng::Handle<PlayerExp> expTable_;
    // Of the interface scene, which outlives every stage scene.
    eng::Handle<Database> db_;
    eng::Handle<SFX> sfx_;
    eng::Handle<Status> status_;
    eng::Handle<AnalyticsReports> analytics_;
    eng::Tween fade_;
    int levelUps_ = 0;
    bool hpDeath_ = false;
};
