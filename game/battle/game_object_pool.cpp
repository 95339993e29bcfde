/*
 * Keeps a fixed set of inactive children and hands them out by their active flag alone, with no
 * list of free members.
 */
#include "game/battle/game_object_pool.h"

#include "engine/core/game_object.h"

void GameObjectPool::start() { Fill(); }

void GameObjectPool::Fill() {
    if (filled_) return;
    // Set before the template is checked, so particle and num must be in place before the first
    // call.
    filled_ = true;
    if (!particle) return;
    for (int i = 0; i < num; ++i) {
        eng::GameObject& member = gameObject().app().instantiate(particle, gameObject());
        member.setActive(false);
    }
}

// The member is returned still switched off: until the caller switches it on, another call returns
// the same one.
eng::GameObject* GameObjectPool::Take(eng::GameObject* pool) {
    if (!pool) return nullptr;
    for (std::size_t i = 0; i < pool->childCount(); ++i) {
        eng::GameObject& member = *pool->child(i);
        if (!member.activeSelf() && !member.destroyPending()) return &member;
    }
    return nullptr;
}

int GameObjectPool::Busy(const eng::GameObject* pool) {
    int n = 0;
    if (pool)
        for (std::size_t i = 0; i < pool->childCount(); ++i) n += pool->child(i)->activeSelf();
    return n;
}
