#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Sprite;
}

// The death burst of a monster, a member of the "Particles" pool. The monster's death gives the
// object's own Sprite the monster's picture; each switch-on throws the fragment children (each
// with a Sprite) outward from the centre showing that picture, fades everything over `lifetime`
// seconds of game time and then switches the object off, which returns it to the pool. The drift
// with the ground comes from a MonsterMove beside it.
class ParticleBurst final : public eng::Component {
public:
    static constexpr float kDefaultLifetime = 0.5f;

    void awake() override;
    void onEnable() override;
    void update() override;

    float lifetime = kDefaultLifetime;
    float spread = 0.9f;  // units per second of the fragments' flight

private:
    void apply(float t);

    eng::Sprite* core_ = nullptr;
    std::vector<eng::Sprite*> fragments_;
    std::vector<eng::Vec2> directions_;
    float age_ = 0.0f;
};
