/*
 * Drives one cast from its sound to its removal. The collider goes off at the first contact or
 * when the hit window ends, whichever comes first, while the object stays until its animation is
 * over. The level is read once at the start, so a later upgrade does not change a cast under way.
 */
#include "game/battle/skill.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/battle/monster.h"
#include "game/battle/skill_manager.h"
#include "game/data/database.h"
#include "game/ui/sfx.h"

int Skill::IdFromName(std::string_view name) {
    // -1 marks that no digit was seen, which keeps "Skill_0" (0) apart from "Skill" (-1).
    // "Skill_12" goes 1, then 1 * 10 + 2 = 12.
    long long v = -1;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        v = (v < 0 ? 0 : v) * 10 + (c - '0');
        if (v > 1000000000LL) return -1;
    }
    return int(v);
}

void Skill::awake() {
    animator_ = gameObject().get<eng::Animator>();
    id = IdFromName(gameObject().name());
    hitList_.fill(nullptr);
    hitCount = 0;
    db_ = HandleOf(Database::Instance());
    sfx_ = HandleOf(SFX::Instance());
}

void Skill::start() {
    if (SFX* sfx = sfx_.get()) sfx->Play("Play_Skill_" + std::to_string(id));
    lv = SkillManager::OwnedLv(db_.get(), id);
    startRoutine(HitWindow());
}

eng::Routine Skill::HitWindow() {
    co_await eng::waitSeconds(kHitWindow);
    colliderOff();
}

void Skill::colliderOff() {
    if (auto* c = gameObject().get<eng::BoxCollider>()) c->setEnabled(false);
}

void Skill::onContactBegin(eng::Collider&, eng::Collider& other) {
    colliderOff();
    if (hitCount >= kMaxHits) return;
    eng::GameObject* target = &other.gameObject();
    // A monster already in the list takes no second hit and uses up no place.
    for (int i = 0; i < hitCount; ++i)
        if (hitList_[std::size_t(i)] == target) return;
    hitList_[std::size_t(hitCount++)] = target;
    if (Damage* damage = app().find<Damage>()) damage->Calculate(nullptr, this, target->get<Monster>());
}

void Skill::update() {
    if (animator_ && animator_->normalizedTime() > 1.0f) gameObject().destroy();
}
