#include "game/scenes/game_summary.h"

#include <fmt/format.h>

#include "engine/core/app.h"
#include "game/battle/battle_record.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/scenes/save_counter.h"
#include "game/services/time_server.h"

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
    if (const TimeServer* time = app.find<TimeServer>(); time && time->known())
        s.networkTime = FormatDateText(time->ServerTime()) + " UTC";
    return s;
}

std::string FormatGameSummary(const GameSummary& s) {
    std::string out = fmt::format("stage reached: {}\nfurthest stage: {}\nlevel: {}\n", s.stage, s.stageMax, s.level);
    out += fmt::format("kills: {}\ndeaths: {}\nstages cleared: {}\n", s.kills, s.deaths, s.clears);
    out += fmt::format("items held: {} ({} kinds)\n", s.itemsHeld, s.itemKinds);
    if (s.saves >= 0) out += fmt::format("saves written: {}\n", s.saves);
    out += fmt::format("network time: {}\n", s.networkTime);
    return out;
}
