#pragma once
#include "engine/core/app.h"
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

// A fixed set of short-lived objects (projectiles, effects, particles, drop sprites): `num` copies
// of `particle` made as children of the pool's object, each switched off at once. A member is taken
// by switching the first inactive child on and given back by switching it off. Pools never grow:
// when every member is busy, Take answers null and the caller goes on without one.
class GameObjectPool final : public eng::Component {
public:
    GameObjectPool() = default;
    GameObjectPool(eng::Template particle, int num) : particle(std::move(particle)), num(num) {}

    // Fills the pool when it was not filled at build time.
    void start() override;
    // Makes the members; later calls do nothing. Scene code calls it right after adding the
    // component, so the pool is full before any frame can ask for one.
    void Fill();

    eng::Template particle;
    int num = 0;

    // The first member of `pool` that is off, or null. Works on any pool object, made by this
    // component or by hand.
    static eng::GameObject* Take(eng::GameObject* pool);
    // Members that are on.
    static int Busy(const eng::GameObject* pool);

private:
    bool filled_ = false;
};
