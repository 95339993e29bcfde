/*
 * Runs a monster from its slot to its end. start places it and builds its stats, update passes on
 * the speed and despawns it, and Die pays out and saves. Both ways out switch the object off, and
 * the stage manager reads that flag to find the stage cleared.
 */
#include "game/battle/monster.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/battle/battle_record.h"
#include "game/battle/dungeon.h"
#include "game/battle/monster_drop.h"
#include "game/battle/monster_move.h"
#include "game/battle/monster_status.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/num.h"
#include "game/ui/sfx.h"

namespace {

const Dungeon* runningDungeon(const Dungeon* d) { return d && d->dungeon_Start ? d : nullptr; }

// Null when every child is on; the death then goes on without a burst.
eng::GameObject* firstFree(eng::GameObject* pool) {
    if (!pool) return nullptr;
    for (std::size_t i = 0; i < pool->childCount(); ++i)
        if (!pool->child(i)->activeSelf()) return pool->child(i);
    return nullptr;
}

}  // namespace

void Monster::awake() {
    status_ = gameObject().get<MonsterStatus>();
    move_ = gameObject().get<MonsterMove>();
    if (eng::GameObject* p = gameObject().scene().findRoot("Particles")) particles_ = p->handle();
    drop_ = HandleOf(MonsterDrop::Instance());
    dungeon_ = HandleOf(Dungeon::Instance());
    db_ = HandleOf(Database::Instance());
    playerStats_ = HandleOf(Status::Instance());
    sfx_ = HandleOf(SFX::Instance());
}

void Monster::start() {
    eng::GameObject& o = gameObject();
    const std::size_t slot = o.siblingIndex();
    // Slot 0 stands at x 1.6 and slot 3 at 1.6 + 3 * 0.4 = 2.8. An object without a parent, or
    // past the last slot, keeps its own position.
    if (o.parent() && slot < kSlots) o.setPosition({kSlotX0 + kSlotStep * static_cast<float>(slot), kSlotY});
    if (!status_) return;
    const Dungeon* dungeon = runningDungeon(dungeon_.get());
    if (dungeon) {
        // A dungeon run takes the stage of the dungeon entered, not the player's current stage.
        status_->Setting(dungeon->dungeonNow.stage, true);
    } else {
        const Database* db = db_.get();
        status_->Setting(db ? db->stage : 1, false);
    }
    // Without any monster picture the object keeps the picture it was made with.
    if (auto* sprite = o.get<eng::Sprite>(); sprite && !status_->sprite.empty()) sprite->setPicture(status_->sprite);
}

void Monster::update() {
    // Copied every frame because the stage manager keeps rewriting the speed in the status.
    if (status_ && move_) move_->speed = status_->speed;
    // Walked past the character: gone for the stage end, without experience or drops.
    if (gameObject().position().x < kDespawnX) gameObject().setActive(false);
}

void Monster::Die() {
    if (dead_) return;
    // Set before anything is paid out, so a repeated call cannot count the kill or give the reward
    // again.
    dead_ = true;
    ++app().service<BattleRecord>().kills;
    eng::GameObject& o = gameObject();
    const eng::Vec2 at = o.position();
    const float speed = status_ ? status_->speed : 0.0f;

    if (eng::GameObject* particle = firstFree(particles_.get())) {
        // Placed and given its picture before it is switched on, so the burst never starts with the
        // last monster's picture or at its place.
        particle->setPosition(at);
        eng::Sprite* sprite = particle->get<eng::Sprite>();
        if (!sprite) sprite = particle->getInChildren<eng::Sprite>(true);
        if (sprite && status_ && !status_->sprite.empty()) sprite->setPicture(status_->sprite);
        if (auto* drift = particle->get<MonsterMove>()) drift->speed = speed;
        particle->setActive(true);
    }
    if (SFX* sfx = sfx_.get()) sfx->Play_Monster_Die();

    Database* db = db_.get();
    MonsterDrop* drop = drop_.get();
    if (db) {
        if (!runningDungeon(dungeon_.get())) {
            if (db->stat_Lv < 100) {
                const Status* status = playerStats_.get();
                const float rate = status ? status->stat_ExpRate : 0.0f;
                // The fraction is cut off: a rate of 150 at stage 7 gives 10.5, so 10 points are
                // added. From level 100 on none are.
                db->stat_Exp += TruncToInt(rate / 100.0f * static_cast<float>(db->stage));
            }
            if (drop) drop->Drop(at.x, at.y, speed);
        } else {
            if (drop) drop->DungeonDrop(at.x, at.y, speed);
            // The ticket is counted on the kill, so a failed run costs none. The sum is taken in
            // 64 bits and clamped, so it cannot wrap.
            db->ticket = ClampToInt(std::int64_t(db->ticket) + 1);
        }
        db->Save();
    }
    // Comes last, so the rewards are in the record and saved before the stage can count as
    // cleared.
    o.setActive(false);
}
