/*
 * Trades the current stage and nine tenths of the base stats for prestige points. PrestigeClick
 * does all its refusing before the first write, so a refused press leaves the record untouched;
 * after that the order of the writes matters, because later steps overwrite what earlier ones
 * read. The preview text and the payment both go through PointsForStage, so they agree for the
 * same stage.
 */
#include "game/progression/prestige.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon.h"
#include "game/battle/map_manager.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/review_prompt.h"
#include "game/data/sm.h"
#include "game/progression/quest.h"
#include "game/services/firebase_log.h"
#include "game/ui/fade.h"
#include "game/ui/message.h"

namespace {

void notice(const SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts(key);
}

bool characterDead(const MapManager* map) { return map && map->player && map->player->die_End; }

}  // namespace

int Prestige::PointsForStage(int stage) {
    // Integer division pays by full steps of ten: stage 57 gives n = 5 and 1 + 5 * 5 * 6 / 2 = 76
    // points, the same as stage 50. A negative stage counts as 0 and gives 1.
    const std::int64_t n = std::max(stage, 0) / kStageStep;
    // The product is taken in 64 bits because n squared can pass the int range; the result is
    // capped on return.
    const std::int64_t points = 1 + std::int64_t(kPointsPerStep) * n * (n + 1) / 2;
    return int(std::min<std::int64_t>(points, std::numeric_limits<int>::max()));
}

int Prestige::Tenth(int value) { return int(float(value) * 0.1f); }

void Prestige::awake() {
    db_ = Database::Instance();
    status_ = Status::Instance();
    dungeon_ = Dungeon::Instance();
    fade_ = Fade::Instance();
    quest_ = Quest::Instance();
    log_ = Firebase_Log::Instance();
    sm_ = SM::Instance();
}

void Prestige::update() {
    if (pointsText) pointsText->setText(std::to_string(CalcPrestigePoint()));
}

void Prestige::Open() { gameObject().setActive(true); }

void Prestige::Close() { gameObject().setActive(false); }

int Prestige::CalcPrestigePoint() const {
    const Database* db = db_.get();
    return PointsForStage(db ? db->stage : 0);
}

void Prestige::PrestigeClick() {
    Database* db = db_.get();
    Status* status = status_.get();
    if (!db || !status) return;
    const Dungeon* dungeon = dungeon_.get();
    const bool inDungeon = dungeon && (dungeon->dungeon_Enter || dungeon->dungeon_Start);
    if (db->stage < kMinStage || inDungeon) {
        notice(sm_.get(), "prestige_Notnow");
        return;
    }
    Fade* fade = fade_.get();
    if (fade && fade->fading) {
        notice(sm_.get(), "prestige_Notnow_2");
        return;
    }

    // The points must be taken while db->stage still holds the stage reached, as the next call
    // replaces it.
    db->AddPrestigePoints(PointsForStage(db->stage));
    db->SetStageAfterPrestige(status->stat_StagePer);
    for (const BaseStat& b : kBaseStats) db->*b.member = Tenth(db->*b.member);
    // The maxima Status computed before the cut: the refill is the one a death would have given.
    if (characterDead(mapManager_.get())) {
        db->stat_Hp = status->stat_HpMax;
        db->stat_Mp = status->stat_MpMax;
    }
    if (fade) fade->FadeInOut(false);
    // QuestProcess may save the record itself, so it comes after the points, stage and stats have
    // changed together.
    if (Quest* quest = quest_.get()) quest->QuestProcess(1);
    if (!db->review) {
        db->review = true;
        ReviewPrompt::Request();
    }
    // The counter stays at the int maximum instead of overflowing; the log below receives the new
    // count.
    if (db->prestigeCount < std::numeric_limits<int>::max()) ++db->prestigeCount;
    if (Firebase_Log* log = log_.get()) log->Prestige(db->prestigeCount);
    db->Save();
    notice(sm_.get(), "prestige_Success");
    Close();
}
