#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
class SFX;

// The character's shooting routine: while a monster is in range it takes a projectile from
// "Bullets", places it just in front of the character, shows a shot effect from "Effects", plays the
// swing sound and waits one attack interval of game time. Turning the component off stops the
// routine at once (every kind of death does); turning it on starts it again.
//
// Sits on the character's object beside Player, which writes `speed` and `distance` every frame.
// An interval of 0 or one that is not a finite positive number never shoots and never spins: the
// routine waits a frame and reads it again.
class PlayerAttack final : public eng::Component {
public:
    static constexpr float kMuzzleX = 0.2f;

    void awake() override;
    void onEnable() override;

    float speed = 0.0f;     // seconds between shots
    bool distance = false;  // a monster is in range

    eng::Routine AttackLoop();
    // One shot: projectile (when one is free), effect (when one is free), sound.
    void Shoot();

    // Shots fired by this component (a projectile launched or not).
    int shots() const { return shots_; }

private:
    eng::GameObject* pool(const char* name, eng::Handle<eng::GameObject>& cache);

    eng::Handle<eng::GameObject> bullets_;
    eng::Handle<eng::GameObject> effects_;
    eng::Handle<SFX> sfx_;
    int shots_ = 0;
};
