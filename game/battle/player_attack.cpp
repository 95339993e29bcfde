/*
 * Fires shots from a routine that lives as long as the component is enabled. Each shot reuses idle
 * pool members, placed before they are switched on so they never appear at their old spot.
 */
#include "game/battle/player_attack.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/game_object_pool.h"
#include "game/ui/sfx.h"

void PlayerAttack::onEnable() { startRoutine(AttackLoop()); }

void PlayerAttack::awake() { sfx_ = HandleOf(SFX::Instance()); }

eng::GameObject* PlayerAttack::pool(const char* name, eng::Handle<eng::GameObject>& cache) {
    // The handle goes empty when the pool object dies, which leads to a fresh search by name.
    if (eng::GameObject* p = cache.get()) return p;
    eng::GameObject* found = gameObject().scene().findRoot(name);
    if (found) cache = found->handle();
    return found;
}

eng::Routine PlayerAttack::AttackLoop() {
    for (;;) {
        // 0 (or a speed that is not a usable number) means no shooting; waiting a frame keeps the
        // routine from spinning inside one frame.
        if (!(speed > 0.0f) || !std::isfinite(speed) || !distance) {
            co_await eng::nextFrame();
            continue;
        }
        Shoot();
        // The interval is read after the shot, so a change of speed during a wait counts from the
        // next one.
        co_await eng::waitSeconds(speed);
    }
}

void PlayerAttack::Shoot() {
    ++shots_;
    const eng::Vec2 at = gameObject().position();
    if (eng::GameObject* b = GameObjectPool::Take(pool("Bullets", bullets_))) {
        b->setPosition({at.x + kMuzzleX, at.y});
        b->setActive(true);
    }
    if (eng::GameObject* e = GameObjectPool::Take(pool("Effects", effects_))) {
        e->setPosition(at);
        e->setActive(true);
    }
    if (SFX* sfx = sfx_.get()) sfx->Play_Swing();
}
