#pragma once
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng
class D_daily_Reward;
struct PlayerState;

class Database;
class Firebase_Log;
class SM;

// The daily reward window: one claim of cash per network-time day, the rows paid one after the other
// (a missed day skips no row) and starting over after the last. It opens by itself at start while
// today's reward is unclaimed; it is shown and hidden through its canvas only, so the badge on its
// button keeps working while it is closed. The daily reset (PlayerState::DailyReset, given the
// number of rows of `dailyDB`) clears the claim and wraps the day index.
class Daily_Reward final : public eng::Component, public Singleton<Daily_Reward> {
public:
    Daily_Reward() = default;  // rows read from the table at creation
    // Rows given instead of read (tests); the table is then not touched.
    explicit Daily_Reward(std::vector<DailyTable> rows);

    std::vector<DailyTable> dailyDB;          // table order; the ids run 0, 1, 2, ...
    eng::Template dailyList;                  // one day row, carrying a Daily_RewardList
    eng::GameObject* content = nullptr;       // where the day rows go
    eng::GameObject* red = nullptr;           // badge on the daily button: today's reward is unclaimed
    eng::GameObject* rewardButton = nullptr;  // the claim button; its label shows what it pays
    eng::Canvas* canvas = nullptr;            // the window's own canvas: enabled means shown

    void awake() override;
    void start() override;
    void update() override;

    void AddDailyTable(const D_daily_Reward& row);

    void Open();
    void Close();
    bool isOpen() const;

    // Handler of the claim button: pays the next day's row once a day.
    void Reward();

    // The row the next claim pays: the one whose id is the day index; when a smaller table no longer
    // has it, the index starts over and the first row pays. Null only without rows.
    const DailyTable* NextRow(const PlayerState& state) const;

private:
    bool rowsGiven_ = false;
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
    eng::Handle<Firebase_Log> log_;
};
