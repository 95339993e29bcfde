/*
 * Gathers the state of a running game into one plain struct and turns that struct into the text
 * printed at the end. Collecting only reads: components are looked up with find, and a missing one
 * leaves its fields at their defaults. The battle record is the exception, fetched as a service
 * without a check. The two loss predicates work on the struct alone, so the formatter and other
 * callers share one rule for lost progress.
 */
#include "game/scenes/game_summary.h"

#include <fmt/format.h>

#include "engine/core/app.h"
#include "game/battle/battle_record.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/scenes/save_counter.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_init.h"
#include "game/services/firebase_version_check.h"
#include "game/services/legal.h"
#include "game/services/startup_record.h"
#include "game/services/time_server.h"

namespace {

// The screen a stopped chain stands on, as the player sees it: empty when none shows.
std::string screenShown(eng::App& app) {
    // The first match wins. Screens the player can see come before the two retry states, so a
    // retry is named only when none of the five is up.
    if (const auto* c = app.find<Firebase_BannedCheck>(); c && c->shown()) return "ban screen";
    if (const auto* c = app.find<Firebase_VersionCheck>(); c && c->shown()) return "update screen";
    if (const auto* c = app.find<Legal>(); c && c->shown()) return "consent screen";
    if (const auto* c = app.find<Firebase_Init>(); c && c->shown()) return "services screen";
    if (const auto* c = app.find<Firebase_Auth>(); c && c->panelShown()) return "sign-in panel";
    if (const auto* c = app.find<Firebase_BannedCheck>(); c && c->retrying()) return "retrying a failed read";
    if (const auto* c = app.find<Firebase_VersionCheck>(); c && c->retrying()) return "retrying a failed read";
    return {};
}

std::string startUpText(eng::App& app) {
    const StartUpRecord* r = app.findService<StartUpRecord>();
    if (!r || !r->ran) return "not run";
    const std::string consent = r->consentShown ? ", consent asked" : "";
    // A negative readyFrames means the chain has not finished; the text then names the step it
    // reached.
    if (r->readyFrames >= 0)
        return fmt::format("finished in {} frames{}, {}", r->readyFrames, consent,
                           r->started ? "game started" : "game not started");
    const std::string screen = screenShown(app);
    // Both end frames count: a chain begun at frame 10 and read at frame 14 gives 5 frames.
    return fmt::format("stopped at the {} after {} frames{}{}", StartUpStepName(r->step),
                       app.time().frameCount - r->firstFrame + 1, consent, screen.empty() ? "" : " (" + screen + ")");
}

}  // namespace

GameSummary CollectGameSummary(eng::App& app, const SaveCounter* saves) {
    GameSummary s;
    if (const Database* db = app.find<Database>()) {
        s.stage = db->stage;
        s.stageMax = db->stageMax;
        s.level = db->stat_Lv;
        s.lastSaveFailed = db->saveFailing();
        s.storedLevel = db->stored().stat_Lv;
        s.storedStage = db->stored().stage;
        s.storedStageMax = db->stored().stageMax;
    }
    const auto& record = app.service<BattleRecord>();
    s.kills = record.kills;
    s.deaths = record.deaths;
    s.clears = record.clears;
    if (const Item* item = app.find<Item>()) {
        for (const auto& stack : item->itemInfo) {
            // Empty slots hold null and add to neither count.
            if (!stack) continue;
            ++s.itemKinds;
            s.itemsHeld += stack->quantity;
        }
    }
    // Without a counter saves is -1, which drops the line from the text, and failures stay 0, so
    // total loss is not claimed from uncounted saves.
    s.saves = saves ? saves->saves() : -1;
    if (const TimeServer* time = app.find<TimeServer>(); time && time->known())
        s.networkTime = FormatDateText(time->ServerTime()) + " UTC";
    s.startUp = startUpText(app);
    s.saveFailures = saves ? saves->failures() : 0;
    return s;
}

std::string FormatGameSummary(const GameSummary& s) {
    std::string out = fmt::format("stage reached: {}\nfurthest stage: {}\nlevel: {}\n", s.stage, s.stageMax, s.level);
    out += fmt::format("kills: {}\ndeaths: {}\nstages cleared: {}\n", s.kills, s.deaths, s.clears);
    out += fmt::format("items held: {} ({} kinds)\n", s.itemsHeld, s.itemKinds);
    if (s.saves >= 0) out += fmt::format("saves written: {}\n", s.saves);
    out += fmt::format("network time: {}\n", s.networkTime);
    out += fmt::format("start-up: {}\n", s.startUp);
    if (s.saveFailures > 0) out += fmt::format("saves failed: {}\n", s.saveFailures);
    // Total loss takes precedence, so a run that meets both conditions prints this one message and
    // not the stored values.
    if (NoSaveReachedTheStore(s)) out += "no save reached the store: this run's progress is lost\n";
    else if (s.lastSaveFailed)
        out += fmt::format(
            "the last save failed: the store holds level {}, stage {} (furthest {}); "
            "the progress since (to level {}, stage {}) is lost\n",
            s.storedLevel, s.storedStage, s.storedStageMax, s.level, s.stage);
    return out;
}

bool ProgressWasLost(const GameSummary& s) { return NoSaveReachedTheStore(s) || s.lastSaveFailed; }

// Uncounted saves (-1) fail the first test, and a run that never tried to save (0 and 0) fails the
// second.
bool NoSaveReachedTheStore(const GameSummary& s) { return s.saves == 0 && s.saveFailures > 0; }
