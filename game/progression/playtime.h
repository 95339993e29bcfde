#pragma once
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
class Label;
}  // namespace eng
class D_playtime;
class Database;

// Counts the minutes played, today's (`Database.playtime`, at most 1440, cleared by the daily reset)
// and all of them (`Database.totalPlaytime`), and is the window of the rewards for today's minutes:
// each row pays its cash once a day once today's minutes reach its requirement.
//
// The two counters are routines on game time, so they stand still while the game is stopped (time
// scale 0). They start from the saved minutes; the seconds of a running minute are not saved. The
// window is shown and hidden through its canvas only: the object stays active for the whole game,
// which keeps the counters and the badge running while it is closed.
class Playtime final : public eng::Component, public Singleton<Playtime> {
public:
    static constexpr int kSecondsPerMinute = 60;
    static constexpr int kDailyCap = 1440;  // minutes in a day
    static constexpr float kTickSeconds = 1.0f;

    Playtime() = default;  // rows read from the table at creation
    // Rows given instead of read (tests); the table is then not touched.
    explicit Playtime(std::vector<PlaytimeTable> rows);

    std::vector<PlaytimeTable> playtimeDB;       // table order
    eng::Template playtimeList;                  // one reward row, carrying a PlaytimeList
    eng::GameObject* content = nullptr;          // where the rows go
    eng::GameObject* red = nullptr;              // badge on the playtime button: a reached reward waits
    std::vector<eng::GameObject*> playtimeRows;  // the created rows, in the order of playtimeDB
    eng::Label* timer = nullptr;                 // today's playing time, hours and minutes
    eng::Canvas* canvas = nullptr;               // the window's own canvas: enabled means shown
    float dailySecond = 0.0f;                    // seconds counted towards the next minute of today
    float totalSecond = 0.0f;                    // seconds counted towards the next minute in all

    void awake() override;
    void start() override;
    void update() override;

    void AddPlaytimeTable(const D_playtime& row);

    void Open();
    void Close();
    bool isOpen() const;

    // The badge is on exactly when some row's requirement is reached and its id is not claimed
    // today. Without rows the badge is left as it is.
    static void RefreshRedDot(eng::GameObject* red, const std::vector<PlaytimeTable>& rows, int playtime,
                              const std::vector<int>& playtimeClear);
    // "Play time today 01:15": the term, a space, hours and minutes of two digits at least; 24:00
    // once the day's count has stopped.
    static std::string TimerText(int playtime);
    static bool Claimed(const std::vector<int>& playtimeClear, int id);

private:
    eng::Routine TotalPlaytimeTimer();
    eng::Routine DailyPlaytimeTimer();
    bool rowsGiven_ = false;
    eng::Handle<Database> db_;
};
