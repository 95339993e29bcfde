/*
 * Pays one table row of cash per day and keeps the badge, the claim button and the window in step
 * with the saved state. Two Database fields drive it: dailyReward_Check is 0 while today's reward
 * is unclaimed, and dailyReward_Day selects the row through NextRow. Reward changes both, and
 * update picks the change up on its next run.
 */
#include "game/progression/daily_reward.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/tables/d_daily_reward.h"
#include "game/progression/daily_reward_list.h"
#include "game/data/sm.h"
#include "game/services/firebase_log.h"
#include "game/services/reward_claim.h"

Daily_Reward::Daily_Reward(std::vector<DailyTable> rows) : dailyDB(std::move(rows)), rowsGiven_(true) {}

void Daily_Reward::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    log_ = HandleOf(Firebase_Log::Instance());
    // The handles are fetched before this return because given rows need them as much as rows from
    // the table.
    if (rowsGiven_) return;
    dailyDB.clear();
    D_daily_Reward::ForEachRow([this](const D_daily_Reward& row) { AddDailyTable(row); });
}

void Daily_Reward::AddDailyTable(const D_daily_Reward& row) { dailyDB.emplace_back(row.GetId(), row.GetQuantity()); }

void Daily_Reward::start() {
    if (content && dailyList)
        for (const DailyTable& t : dailyDB) {
            auto& row = app().instantiate(dailyList, *content);
            // The view receives its own copy of the row, set here so that its start can write the
            // labels.
            if (auto* view = row.get<Daily_RewardList>()) view->db = t;
        }
    // Only at start: a daily reset while the game runs brings back the badge, not the window.
    const Database* db = db_.get();
    if (db && db->dailyReward_Check == 0) Open();
}

void Daily_Reward::update() {
    const Database* db = db_.get();
    if (!db) return;
    const bool unclaimed = db->dailyReward_Check == 0;
    // Comparing first limits setActive to real changes, although this runs every frame.
    if (red && red->activeSelf() != unclaimed) red->setActive(unclaimed);
    if (!rewardButton) return;
    if (rewardButton->activeSelf() != unclaimed) rewardButton->setActive(unclaimed);
    if (!unclaimed) return;
    if (auto* amount = rewardButton->getInChildren<eng::Label>(true)) {
        const DailyTable* next = NextRow(*db);
        const std::string text = next ? std::to_string(next->quantity) : std::string();
        if (amount->text() != text) amount->setText(text);
    }
}

const DailyTable* Daily_Reward::NextRow(const PlayerState& state) const {
    // The match is by id, not by position. The returned pointer leads into dailyDB and holds only
    // while that vector is unchanged.
    for (const DailyTable& t : dailyDB)
        if (t.id == state.dailyReward_Day) return &t;
    return dailyDB.empty() ? nullptr : &dailyDB.front();
}

void Daily_Reward::Reward() {
    Database* db = db_.get();
    if (!db) return;
    const DailyTable* row = NextRow(*db);
    // Without rows nothing is due. The callback below dereferences row, so it depends on running
    // only for a claim that is due.
    const bool due = db->dailyReward_Check == 0 && row;
    ClaimCashReward(db, sm_.get(), log_.get(), due, row ? row->quantity : 0, "daily", [&] {
        Database& state = *db;
        // A row taken after the index started over counts as the first day's.
        const bool wrapped = row->id != state.dailyReward_Day;
        // With ids 0 to 6, paying row 6 stores 7. If the index is still 7 at the next claim, row 0
        // pays, wrapped is true and the index becomes 1, not 8.
        state.dailyReward_Day = (wrapped ? 0 : state.dailyReward_Day) + 1;
        state.dailyReward_Check = 1;
    });
}

void Daily_Reward::Open() {
    if (canvas) canvas->setEnabled(true);
}

void Daily_Reward::Close() {
    if (canvas) canvas->setEnabled(false);
}

bool Daily_Reward::isOpen() const { return canvas && canvas->enabled(); }
