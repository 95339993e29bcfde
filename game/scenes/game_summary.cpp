#include "game/scenes/game_summary.h"

#include <fmt/format.h>

#include "engine/core/app.h"
#include "game/battle/battle_record.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/scenes/save_counter.h"

GameSummary CollectGameSummary(eng::App& app, const SaveCounter* saves) {
    GameSummary s;
    if (const Database* db = app.find<Database>()) {
        s.stage = db->stage;
        s.stageMax = db->stageMax;
        s.level = db->stat_Lv;
    }
    const auto& record = app.service<BattleRecord>();
    s.kills = record.kills;
    s.deaths = record.deaths;
    s.clears = record.clears;
    if (const Item* item = app.find<Item>()) {
        for (const auto& stack : item->itemInfo) {
            if (!stack) continue;
            ++s.itemKinds;
            s.itemsHeld += stack->quantity;
        }
    }
    s.saves = saves ? saves->saves() : -1;
    s.saveFailures = saves ? saves->failures() : 0;
    return s;
}

std::string FormatGameSummary(const GameSummary& s) {
    std::string out = fmt::format("stage reached: {}\nfurthest stage: {}\nlevel: {}\n", s.stage, s.stageMax, s.level);
    out += fmt::format("kills: {}\ndeaths: {}\nstages cleared: {}\n", s.kills, s.deaths, s.clears);
    out += fmt::format("items held: {} ({} kinds)\n", s.itemsHeld, s.itemKinds);
    if (s.saves >= 0) out += fmt::format("saves written: {}\n", s.saves);
    if (s.saveFailures > 0) out += fmt::format("saves failed: {}\n", s.saveFailures);
    if (NoSaveReachedTheStore(s)) out += "no save reached the store: this run's progress is lost\n";
    return out;
}

bool NoSaveReachedTheStore(const GameSummary& s) { return s.saves == 0 && s.saveFailures > 0; }
