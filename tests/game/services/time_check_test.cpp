/*
 * Checks when a new UTC date clears the daily progress and when a ranking window ends, using times
 * the tests publish by hand. A test puts a stored date text and some progress into Database, hands
 * a time to TimeServer and steps frames; TimeCheck then compares the two and writes its result
 * back into Database. It makes a pass in the first frame and further ones about a second of game
 * time apart, so the tests step whole seconds after a change. The wrap of the reward day is also
 * tested on PlayerState alone.
 */
#include "game/services/time_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/services/time_server.h"
#include "tests/game/data/data_fixture.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The text is month first, so 03/10/2030 is the tenth of March. The parse result is used
// unchecked, so pass only literals that are valid dates.
UtcTime at(const char* text) { return *ParseDateText(text); }

// Database over a memory store, a TimeServer without a worker (the test publishes its times) and
// TimeCheck, as the interface scene has them. Frames of 1/64 s: 64 frames are one second exactly.
class DailyClock : public ::testing::Test {
protected:
    // Declared before the app, so it is capturing before the app exists and is destroyed after it.
    data_test::LogCapture logs;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    // 1/64 is a power of two and exact in a float, so adding it 64 times gives 1.0 with no
    // rounding that could shift a pass by a frame.
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    Database* db = nullptr;
    TimeServer* ts = nullptr;
    TimeCheck* check = nullptr;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(store);
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            auto& o = s.spawn("Database");
            o.add<Item>(data_test::testRows());
            db = &o.add<Database>(data_test::testCipher());
            ts = &s.spawn("TimeServer").add<TimeServer>();
            check = &s.spawn("TimeCheck").add<TimeCheck>();
        });
        // Loading runs the builder at once: the three pointers are set when SetUp returns, and
        // tests use them before the first step.
        app.scenes().load("UI");
    }
    // Yesterday's progress, all of which the daily reset clears.
    void playedToday() {
        db->dailyReward_Day = 3;
        db->dailyReward_Check = 1;
        db->questInfo = {std::make_shared<QuestInfo>(0, 2, false)};
        db->playtime = 42;
        db->playtimeClear = {0, 1};
        db->ticket = 2;
    }
    // dailyReward_Day is left out because a reset keeps it unless it lies past the reward table;
    // the 3 from playedToday() stays 3 with seven rows.
    bool wasReset() const {
        return db->dailyReward_Check == 0 && db->questInfo.empty() && db->playtime == 0 && db->playtimeClear.empty() &&
               db->ticket == 0;
    }
    // Not the opposite of wasReset(): a reset that cleared just some of the fields makes both
    // false, which is why the table test checks both.
    bool untouched() const {
        return db->dailyReward_Day == 3 && db->dailyReward_Check == 1 && db->questInfo.size() == 1 &&
               db->playtime == 42 && db->playtimeClear.size() == 2 && db->ticket == 2;
    }
    void seconds(int n) {
        for (int i = 0; i < n * 64; ++i) app.step();
    }
};

struct DayCase {
    const char* name;
    const char* stored;          // loginTime_Day before
    std::optional<UtcTime> now;  // nothing: the network time is not known
    bool reset;
    const char* after;  // loginTime_Day after
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

// The calendar date decides, not the time passed: 20 minutes across midnight reset, 23 hours 40
// minutes within one day do not. A stored time ahead of the network counts as passed when it is a
// full day ahead, but not when it is 21 minutes ahead, even though the dates differ. The stored
// text is replaced on a reset, or when it is empty or unreadable; otherwise it stays as it was.
const DayCase kDays[] = {
    {"23_50_then_00_10_the_next_day", "03/09/2030 23:50:00", at("03/10/2030 00:10:00"), true, "03/10/2030 00:10:00"},
    {"00_10_then_23_50_the_same_day", "03/10/2030 00:10:00", at("03/10/2030 23:50:00"), false, "03/10/2030 00:10:00"},
    {"two_days_away", "03/08/2030 12:00:00", at("03/10/2030 09:00:00"), true, "03/10/2030 09:00:00"},
    {"across_the_new_year", "12/31/2030 23:59:59", at("01/01/2031 00:00:00"), true, "01/01/2031 00:00:00"},
    {"a_stored_day_a_day_ahead_counts_as_passed", "03/10/2030 08:00:00", at("03/09/2030 08:00:00"), true,
     "03/09/2030 08:00:00"},
    {"a_stored_day_in_2099_resets_once", "12/31/2099 23:00:00", at("03/10/2030 09:00:00"), true, "03/10/2030 09:00:00"},
    {"a_server_minutes_behind_is_no_new_day", "03/10/2030 00:20:00", at("03/09/2030 23:59:00"), false,
     "03/10/2030 00:20:00"},
    {"a_new_game_starts_its_first_day", "", at("03/10/2030 08:00:00"), false, "03/10/2030 08:00:00"},
    {"a_stored_text_that_is_no_date_starts_afresh", "10.03.2030 08:00", at("03/12/2030 08:00:00"), false,
     "03/12/2030 08:00:00"},
    {"nothing_while_the_time_is_unknown", "03/09/2030 23:50:00", std::nullopt, false, "03/09/2030 23:50:00"},
    {"a_new_game_waits_for_the_time", "", std::nullopt, false, ""},
    {"no_date_kept_while_the_time_is_unknown", "garbage", std::nullopt, false, "garbage"},
};

class DailyReset : public DailyClock, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyReset, HappensOnceAtANewUtcDate) {
    const auto& c = GetParam();
    app.step();  // the record is loaded, the first pass has seen no time
    db->loginTime_Day = c.stored;
    playedToday();
    // With no time in the case nothing is published, and the server stays at its unknown time
    // throughout.
    if (c.now) ts->SetServerTime(*c.now);
    seconds(1);
    EXPECT_EQ(c.reset, wasReset());
    EXPECT_EQ(!c.reset, untouched());
    EXPECT_EQ(db->loginTime_Day, c.after);

    // Later passes on the same day change nothing more.
    playedToday();
    // Two more passes see the same time again. After a reset the stored date is that of the
    // published time, so progress made since must survive.
    seconds(2);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(db->loginTime_Day, c.after);
}
INSTANTIATE_TEST_SUITE_P(Table, DailyReset, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyClock, AStoredTextThatIsNoDateIsReportedOnceAndSaved) {
    app.step();
    db->loginTime_Day = "10.03.2030 08:00";
    ts->SetServerTime(at("03/12/2030 08:00:00"));
    const auto saves = store->saveCount();
    // Several passes run, yet one warning is expected: the first of them replaces the unreadable
    // text with a valid date, so the later ones find nothing to report.
    seconds(3);
    EXPECT_EQ(logs.count("warn time: loginTime_Day"), 1);
    EXPECT_GT(store->saveCount(), saves);
}

TEST_F(DailyClock, AGameRunningAcrossMidnightResetsWithinASecondOfTheNewDate) {
    // Published before the first step, so the first pass finds an empty record and starts the
    // first day at this time without a reset.
    ts->SetServerTime(at("03/09/2030 23:59:57"));
    app.step();
    EXPECT_EQ(db->loginTime_Day, "03/09/2030 23:59:57");
    playedToday();
    // The published time does not run on by itself in this fixture; two seconds of frames still
    // see 23:59:59 and the old date.
    ts->SetServerTime(at("03/09/2030 23:59:59"));
    seconds(2);
    EXPECT_TRUE(untouched());

    ts->SetServerTime(at("03/10/2030 00:00:02"));
    seconds(1);
    EXPECT_TRUE(wasReset());
    EXPECT_EQ(db->loginTime_Day, "03/10/2030 00:00:02");
}

TEST_F(DailyClock, StandsStillWhileGameTimeIsStopped) {
    ts->SetServerTime(at("03/09/2030 22:00:00"));
    app.step();
    playedToday();
    ts->SetServerTime(at("03/10/2030 00:30:00"));
    // Frames go on but game time does not, so no pass comes due in these five seconds, although
    // the new date is already published.
    app.setTimeScale(0.0f);
    seconds(5);
    EXPECT_TRUE(untouched());
    app.setTimeScale(1.0f);
    seconds(1);
    EXPECT_TRUE(wasReset());
}

struct WrapCase {
    const char* name;
    int rows;
    int day;
    int after;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// The reward day counts from 0, so seven rows allow 0 to 6. A day past the end goes to 0 and not
// to the remainder: 12 with seven rows gives 0, not 5. With no rows there is nothing to wrap
// against, and 5 stays 5.
const WrapCase kWraps[] = {
    {"past_the_last_of_seven_wraps", 7, 7, 0}, {"the_last_of_seven_stays", 7, 6, 6},
    {"far_past_the_end_wraps", 7, 12, 0},      {"one_row", 1, 1, 0},
    {"no_rows_leave_it_alone", 0, 5, 5},
};

class DailyRewardWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(DailyRewardWrap, WrapsAgainstTheTableRows) {
    const auto& c = GetParam();
    PlayerState state;
    state.dailyReward_Day = c.day;
    // Set so that the check below can see it cleared in every case, also where the day itself does
    // not change.
    state.dailyReward_Check = 1;
    state.DailyReset(c.rows);
    EXPECT_EQ(state.dailyReward_Day, c.after);
    EXPECT_EQ(state.dailyReward_Check, 0);
}
INSTANTIATE_TEST_SUITE_P(Table, DailyRewardWrap, ::testing::ValuesIn(kWraps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyClock, TheResetCountsTheShippedDailyRewardRows) {
    app.step();
    // The rest relies on this count: day 7 is the first one past the end only while the table has
    // seven rows.
    ASSERT_EQ(DailyRewardRowCount(), 7);
    db->loginTime_Day = "03/09/2030 23:50:00";
    db->dailyReward_Day = 7;
    ts->SetServerTime(at("03/10/2030 00:10:00"));
    seconds(1);
    EXPECT_EQ(db->dailyReward_Day, 0);
}

struct WindowCase {
    const char* name;
    const char* stored;  // loginTime_Hour before
    std::optional<UtcTime> now;
    bool cleared;  // rankCheck became false
    const char* after;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// A window ends after more than 30 minutes: at 08:30:00 it still runs, at 08:30:01 it is over. The
// next one starts at the time seen, not at the old end, so a return after two hours stores
// 10:00:00. An empty or unreadable text starts a window without clearing rankCheck. A start 20
// minutes ahead is left to run, one in 2099 ends at once.
const WindowCase kWindows[] = {
    {"29_minutes_later", "03/10/2030 08:00:00", at("03/10/2030 08:29:00"), false, "03/10/2030 08:00:00"},
    {"exactly_30_minutes_later", "03/10/2030 08:00:00", at("03/10/2030 08:30:00"), false, "03/10/2030 08:00:00"},
    {"30_minutes_and_a_second", "03/10/2030 08:00:00", at("03/10/2030 08:30:01"), true, "03/10/2030 08:30:01"},
    {"a_restart_2_hours_later", "03/10/2030 08:00:00", at("03/10/2030 10:00:00"), true, "03/10/2030 10:00:00"},
    {"a_new_game_starts_its_first_window", "", at("03/10/2030 08:00:00"), false, "03/10/2030 08:00:00"},
    {"a_text_that_is_no_date_starts_afresh", "8 o'clock", at("03/10/2030 08:00:00"), false, "03/10/2030 08:00:00"},
    {"nothing_while_the_time_is_unknown", "03/10/2030 08:00:00", std::nullopt, false, "03/10/2030 08:00:00"},
    {"a_window_begun_in_2099_ends_at_once", "12/31/2099 23:00:00", at("03/10/2030 08:00:00"), true,
     "03/10/2030 08:00:00"},
    {"a_window_begun_minutes_ahead_runs_on", "03/10/2030 08:20:00", at("03/10/2030 08:00:00"), false,
     "03/10/2030 08:20:00"},
};

class RankingWindow : public DailyClock, public ::testing::WithParamInterface<WindowCase> {};

// The first pass after the start sees the stored window and the network time already there.
TEST_P(RankingWindow, EndsThirtyMinutesAfterItBegan) {
    const auto& c = GetParam();
    db->loginTime_Hour = c.stored;
    db->rankCheck = true;
    if (c.now) ts->SetServerTime(*c.now);
    // One frame is enough, since the first pass does not wait for a second of game time.
    app.step();
    EXPECT_EQ(db->rankCheck, !c.cleared);
    EXPECT_EQ(db->loginTime_Hour, c.after);
}
INSTANTIATE_TEST_SUITE_P(Table, RankingWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyClock, ANewRankingWindowBeginsWhenTheLastEnds) {
    ts->SetServerTime(at("03/10/2030 08:00:00"));
    app.step();
    db->rankCheck = true;
    ts->SetServerTime(at("03/10/2030 08:30:01"));
    seconds(1);
    EXPECT_FALSE(db->rankCheck);
    EXPECT_EQ(db->loginTime_Hour, "03/10/2030 08:30:01");

    db->rankCheck = true;  // the ranking refreshed in the new window
    // Exactly 30 minutes after the new start at 08:30:01, so the window still holds; the second
    // added below ends it. Counted from the first window's 08:00:00, it would already be over
    // here.
    ts->SetServerTime(at("03/10/2030 09:00:01"));
    seconds(1);
    EXPECT_TRUE(db->rankCheck);
    ts->SetServerTime(at("03/10/2030 09:00:02"));
    seconds(1);
    EXPECT_FALSE(db->rankCheck);
}

}  // namespace
