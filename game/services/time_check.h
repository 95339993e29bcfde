#pragma once
#include "engine/core/component.h"
#include "game/data/date_text.h"

class Database;
struct PlayerState;

// Turns the network time into the two periodic events of the player state: every 30 minutes of
// network time a new ranking window (rankCheck cleared), and at each new UTC date the daily reset.
// Both are measured from the moments saved in the record (loginTime_Hour, loginTime_Day), so they
// hold across restarts; the device clock plays no part. Nothing happens while the time is unknown.
//
// Its routine checks once a second of game time, so it stands still while game time is stopped and
// catches up on the first pass afterwards. Needs Database and TimeServer in a loaded scene.
class TimeCheck final : public eng::Component {
public:
    static constexpr auto kRankWindow = std::chrono::minutes(30);
    // A stored moment this far past the network time was never a true network time (a bad answer
    // of an older build, a record from a device whose clock ran ahead): it counts as passed, so the
    // event happens once and is stamped with the real time instead of waiting for that date. The
    // slack keeps two servers that differ by seconds from resetting a day twice around midnight.
    static constexpr auto kFutureSlack = std::chrono::hours(1);
    static bool FromTheFuture(UtcTime stored, UtcTime now);

    UtcTime lastHourTime = kMinDateTime;  // start of the ranking window, from loginTime_Hour
    UtcTime lastDayTime = kMinDateTime;   // network time of the last daily reset, from loginTime_Day

    void start() override;

    // One pass each, given the network time `now`; public for the tests that drive the clock.
    void CheckHalfHour(Database& db, UtcTime now);
    void CheckNewDay(Database& db, UtcTime now);

private:
    eng::Routine TickLoop();
    // A stored moment as a time; a text that does not read back is replaced by `now` (and saved)
    // once the time is known, never a reset and never an error repeated every pass.
    UtcTime storedMoment(Database& db, std::string& text, UtcTime now, const char* field);
};

// Rows of the daily reward table (0 when it cannot be read).
int DailyRewardRowCount();
