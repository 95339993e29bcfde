/*
 * Drives one stage: start finds the monster and bullet objects, computes speeds and sets the stage
 * up, then update refreshes the speeds and looks for an end. An end is either a death or a clear,
 * in a normal stage or in a dungeon run. Each of the four paths sets changing and asks the fade to
 * go on, so an end is handled once per scene instance.
 */
#include "game/battle/map_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/battle_record.h"
#include "game/battle/bullet.h"
#include "game/battle/dungeon.h"
#include "game/battle/monster.h"
#include "game/battle/monster_status.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/num.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/ui/fade.h"
#include "game/ui/message.h"
#include "game/ui/scroll_tile.h"

namespace {

Message* messages(const SM* sm) { return sm ? sm->message : nullptr; }

void shortNotice(const SM* sm, const char* key) {
    if (Message* m = messages(sm)) m->PopupShorts(key);
}

bool dungeonRunning(const Dungeon* d) { return d && d->dungeon_Start; }

}  // namespace

// Stage 1000 gives 1 and stage 1010 gives 11 * 11 = 121. From stage 47340 on the square (46341 *
// 46341) no longer fits an int, which is why it is taken in 64 bits and clamped.
int MapManager::StageSlowOf(int stage) {
    if (stage < 1000) return 0;
    const std::int64_t over = std::int64_t(stage) - 999;
    return ClampToInt(over * over);
}

float MapManager::SlowFactor(int slow, int slowResist) {
    const std::int64_t gap = std::int64_t(slow) - slowResist;
    if (gap <= 0) return 1.0f;
    // Up to a slow of 100 the gap counts directly as percent: slow 80 against resist 50 gives 0.7.
    // Above that it counts as a share of the slow: 400 against 300 is 25 percent, so 0.75. The
    // division is reached only with a slow above 100, so the divisor is never zero.
    const float p = slow <= 100 ? float(gap) : float(gap) / float(slow) * 100.0f;
    const float r = 100.0f - p;
    return r < 50.0f ? 0.5f : r / 100.0f;
}

int MapManager::ThemeOf(int stage, bool dungeonRun) {
    if (dungeonRun) return 99;
    // Stage 1234 gives 123 - 12 * 10 = 3.
    return stage / 10 - (stage / 100) * 10;
}

void MapManager::awake() {
    status_ = Status::Instance();
    db_ = HandleOf(Database::Instance());
    dungeon_ = HandleOf(Dungeon::Instance());
    fade_ = HandleOf(Fade::Instance());
    sm_ = HandleOf(SM::Instance());
}

void MapManager::start() {
    // Objects that code creates from now on (level-up effects, popups) belong to the stage.
    app().scenes().setActive(gameObject().scene());
    monsters_ = {};
    bullets_ = {};
    if (auto* m = gameObject().scene().findRoot("Monsters")) monsters_ = m->handle();
    if (auto* b = gameObject().scene().findRoot("Bullets")) bullets_ = b->handle();
    SpeedSetting();
    Stage();
}

void MapManager::update() {
    SpeedSetting();
    EndCheck();
}

void MapManager::Stage() {
    Dungeon* dungeon = dungeon_.get();
    // The entry mark is turned into the running flag here, before the theme and the monster count
    // are chosen, since both depend on dungeon_Start. Clearing the mark keeps the next stage scene
    // from starting the run again.
    if (dungeon && dungeon->dungeon_Enter) {
        dungeon->dungeon_Enter = false;
        dungeon->dungeon_Start = true;
        shortNotice(sm_.get(), "dungeon_Start");
    }
    const Database* db = db_.get();
    const int stage = db ? db->stage : 1;
    const std::string theme = std::to_string(ThemeOf(stage, dungeon && dungeon->dungeon_Start));
    if (sky) sky->sprite = "Map/Sky_" + theme;
    if (background) background->sprite = "Map/Background_" + theme;
    if (tile) tile->sprite = "Map/Tile_" + theme;
    // Setting is called after all the picture names are assigned, so each row sees its new name.
    for (ScrollTile* row : {sky, background, tile})
        if (row) row->Setting();

    stageSlow = StageSlowOf(stage);

    if (player) player->gameObject().setActive(true);

    eng::GameObject* slots = monsters();
    if (!slots) return;
    const bool dungeonRun = dungeon && dungeon->dungeon_Start;
    for (std::size_t i = 0; i < slots->childCount(); ++i) {
        slots->child(i)->setActive(true);
        // A dungeon run switches on the first slot only; the others stay as the scene made them.
        if (dungeonRun) break;
    }
}

void MapManager::SpeedSetting() {
    if (!status_) return;  // nothing to compute from; every speed keeps its value
    const float f = SlowFactor(stageSlow, status_->stat_SlowResist);
    moveSpeed = f * (status_->stat_MoveSpeed / 100.0f * baseMoveSpeed);
    // This is a time, not a rate, so it is divided where the other speeds are multiplied: attack
    // speed 200 halves 0.33 to 0.165, and a slow factor of 0.5 doubles it back to 0.33.
    attackSpeed = baseAttackSpeed / (status_->stat_AttackSpeed / 100.0f) / f;
    bulletSpeed = f * (status_->stat_BulletSpeed / 100.0f * baseBulletSpeed);

    // The layers scroll at different rates for depth: at a move speed of 0.75 the sky gets 0.25,
    // the background 0.375 and the ground 0.75. Monsters get the ground's speed too, so they keep
    // pace with it.
    if (sky) sky->speed = moveSpeed / 3.0f;
    if (background) background->speed = moveSpeed * 0.5f;
    if (tile) tile->speed = moveSpeed;
    if (player) {
        player->speed = moveSpeed;
        player->attackSpeed = attackSpeed;
    }
    if (eng::GameObject* slots = monsters())
        for (std::size_t i = 0; i < slots->childCount(); ++i)
            if (auto* s = slots->child(i)->get<MonsterStatus>()) s->speed = moveSpeed;
    if (eng::GameObject* pool = bullets())
        for (std::size_t i = 0; i < pool->childCount(); ++i)
            if (auto* b = pool->child(i)->get<Bullet>()) b->speed = bulletSpeed;
}

bool MapManager::AllMonstersGone() const {
    eng::GameObject* slots = monsters();
    if (!slots || slots->childCount() == 0) return false;  // a stage without monsters never clears
    for (std::size_t i = 0; i < slots->childCount(); ++i)
        if (slots->child(i)->activeSelf()) return false;
    return true;
}

// Changes the record only; the callers save afterwards. Without the record or the stats the points
// stay as they are.
void MapManager::Refill() {
    Database* db = db_.get();
    if (!db || !status_) return;
    db->stat_Hp = status_->stat_HpMax;
    db->stat_Mp = status_->stat_MpMax;
}

// Nothing ends while a fade is on or after an end was handled. Death is tested before the clear,
// so dying in the same frame as the last monster counts as a death.
void MapManager::EndCheck() {
    Fade* fade = fade_.get();
    if (fade && fade->fading) return;
    if (changing) return;
    const bool died = player && (player->die_Start || player->die_End);
    const bool dungeonRun = dungeonRunning(dungeon_.get());

    if (!dungeonRun) {
        if (died) StageDeath();
        else if (AllMonstersGone()) StageClear();
        return;
    }

    // A dungeon end changes no stage; the kill itself saved. The refilled record is saved here so the
    // next start never finds 0 hit points in it.
    if (died) {
        Refill();
        if (Database* db = db_.get()) db->Save();
        changing = true;
        ++app().service<BattleRecord>().deaths;
        if (fade) fade->FadeInOut(true);
        shortNotice(sm_.get(), "dungeon_Failed");
    } else if (AllMonstersGone()) {
        Refill();
        if (Database* db = db_.get()) db->Save();
        changing = true;
        ++app().service<BattleRecord>().clears;
        if (fade) fade->FadeInOut(true);
        shortNotice(sm_.get(), "dungeon_Clear");
        progress::QuestProcess(progress::kQuestDungeonCleared);
    }
}

void MapManager::StageDeath() {
    Database* db = db_.get();
    if (db) {
        db->StageDown();
        db->Save();  // the stage step back first, with the hit points the death left
        Refill();
        // And again with the refill, or a game quit during the fade would start with 0 hit points.
        db->Save();
    }
    changing = true;
    ++app().service<BattleRecord>().deaths;
    if (Fade* fade = fade_.get()) fade->FadeInOut(false);
}

void MapManager::StageClear() {
    Database* db = db_.get();
    auto& record = app().service<BattleRecord>();
    // Counted even without a record; the boss count, the jump and the quest step need one.
    ++record.clears;
    if (db) {
        // Read before StageUp, while the record still holds the cleared stage: 50, 100, 150 and so
        // on count as boss stages.
        if (db->stage % 100 == 50 || db->stage % 100 == 0) ++record.bossClears;
        bool skip = false;
        const int jump = status_ ? status_->stat_StageJump : 0;
        if (jump != 0) {
            const float r = random().rangeFloat(1.0f, 10000000.0f);
            // Each point of jump is worth 100000 of the 10000000 range, so about one percent: a
            // jump of 5 succeeds up to 500000. From 100 on every roll succeeds.
            if (r <= float(jump) * 100000.0f) {
                skip = true;
                if (Message* m = messages(sm_.get())) m->MapPopup("map_Jump");
            }
        }
        db->StageUp(skip);
        Refill();
        progress::QuestProcess(progress::kQuestStageCleared);
        // Saved after StageUp and Refill, so one save holds both the new stage and the full
        // points.
        db->Save();
    }
    changing = true;
    if (Fade* fade = fade_.get()) fade->FadeInOut(false);
}
