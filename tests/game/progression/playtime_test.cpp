/*
 * Tests play time from single seconds up to paid rewards. Playtime counts seconds of game time,
 * and every full minute goes into two Database counters, one for today with a cap and one for the
 * total. Today's minutes decide which reward rows are due, and playtimeClear lists the ids already
 * claimed. PlaytimeCount checks the counters on a small scene, PlaytimeTimer the label text,
 * PlaytimeRewards the rows in the full scene, and the last test the badge rule alone.
 */
#include "game/progression/playtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/store/memory_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/progress_events.h"
#include "game/items/item.h"
#include "game/progression/playtime_list.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/progression/reward_fixture.h"

namespace {

using reward_test::RewardScene;

// These four constants repeat the shipped table and have to change along with it.
constexpr int kHalfHourRow = 3;  // shipped: 30 minutes pay kHalfHourPay
constexpr int kFirstRow = 0;     // shipped: 5 minutes pay kFirstPay
constexpr int kHalfHourPay = 60;
constexpr int kFirstPay = 30;

std::string timeText(const char* hhmm) { return TranslateTerm("Playtime/playtime_Time") + " " + hhmm; }

// The counters alone, with the player state, in frames of one second: every frame is one tick.
class PlaytimeCount : public ::testing::Test {
protected:
    data_test::LogCapture logs;
    // The store belongs to the fixture and not to the scene, so it outlives a reload and hands the
    // saved state to the next start.
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    eng::App app{eng::App::headless({.frameSeconds = 1.0f})};
    Database* db = nullptr;
    Playtime* playtime = nullptr;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(store);
        app.scenes().registerBuilder("UI", [](eng::Scene& s) {
            s.spawn("Firebase").add<Firebase_Log>();
            auto& data = s.spawn("Database");
            data.add<Item>(data_test::testRows());
            data.add<Database>(data_test::testCipher());
            s.spawn("Playtime").add<Playtime>(std::vector<PlaytimeTable>{{0, 5, 20}, {1, 30, 50}});
        });
        restart();
    }
    // Starts the game over the same store; the first tick comes with the start.
    void restart() {
        app.scenes().load("UI");
        app.step();
        // Loading the scene replaces both objects, so the pointers are fetched again after every
        // start.
        db = Database::Instance();
        playtime = Playtime::Instance();
        ASSERT_TRUE(db && playtime);
    }
    void ticks(int n) {
        for (; n > 0; --n) app.step();
    }
};

TEST_F(PlaytimeCount, TheSixtiethTickAddsAMinuteToBothCountersAndSavesTwice) {
    // The start has already run one tick. 58 more make 59, and the single tick further down is the
    // sixtieth.
    ASSERT_EQ(playtime->dailySecond, 1.0f);
    ticks(58);
    EXPECT_EQ(playtime->dailySecond, 59.0f);
    EXPECT_EQ(playtime->totalSecond, 59.0f);
    EXPECT_EQ(db->playtime, 0);
    EXPECT_EQ(db->totalPlaytime, 0);

    // Each counter saves its own minute, so one tick that completes both gives two saves.
    const std::size_t saves = store->saveCount();
    ticks(1);
    EXPECT_EQ(db->playtime, 1);
    EXPECT_EQ(db->totalPlaytime, 1);
    EXPECT_EQ(playtime->dailySecond, 0.0f);
    EXPECT_EQ(playtime->totalSecond, 0.0f);
    EXPECT_EQ(store->saveCount(), saves + 2);
    restart();  // both minutes are on record; the seconds of the running minute start again
    EXPECT_EQ(db->playtime, 1);
    EXPECT_EQ(db->totalPlaytime, 1);
    // The 1 is the tick of the restart itself, not a remainder from before.
    EXPECT_EQ(playtime->dailySecond, 1.0f);
}

TEST_F(PlaytimeCount, AtTheDailyCapTodayStandsStillAndTheTotalGoesOn) {
    // 1440 is the number of minutes in a day, so 1439 is one minute short of the cap.
    db->playtime = 1439;
    db->totalPlaytime = 5000;
    ticks(59);  // the 60th tick since the start
    EXPECT_EQ(db->playtime, 1440);
    // Two more minutes go to the total alone: 5000 + 1 + 2 is 5003. Today's seconds are held at 0
    // as well, so no part of a minute is waiting when the day is reset.
    ticks(120);
    EXPECT_EQ(db->playtime, 1440);
    EXPECT_EQ(playtime->dailySecond, 0.0f);
    EXPECT_EQ(db->totalPlaytime, 5003);

    db->DailyReset(7);  // counting starts again from the next tick
    ticks(60);
    EXPECT_EQ(db->playtime, 1);
}

TEST_F(PlaytimeCount, StoppedGameTimeStopsBothCounters) {
    // One tick from the start and ten here make 11. The 120 frames at time scale 0 add nothing,
    // and one tick after it is restored gives 12.
    ticks(10);
    app.time().timeScale = 0.0f;
    ticks(120);
    EXPECT_EQ(playtime->dailySecond, 11.0f);
    EXPECT_EQ(playtime->totalSecond, 11.0f);
    EXPECT_EQ(db->playtime, 0);
    EXPECT_EQ(db->totalPlaytime, 0);
    app.time().timeScale = 1.0f;
    ticks(1);
    EXPECT_EQ(playtime->dailySecond, 12.0f);
}

struct TimerCase {
    const char* name;
    int minutes;
    const char* text;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
// 75 minutes are one hour and 15 minutes. The cap itself reads 24:00 and does not wrap to 00:00,
// and anything above it, such as 2000, is shown as the cap.
const TimerCase kTimers[] = {
    {"Nothing", 0, "00:00"},   {"HourAndAQuarter", 75, "01:15"}, {"LastMinute", 1439, "23:59"},
    {"TheCap", 1440, "24:00"}, {"PastTheCap", 2000, "24:00"},
};
class PlaytimeTimer : public ::testing::TestWithParam<TimerCase> {
protected:
    eng::App app{eng::App::headless({})};  // the term is read in the current app's language
    void SetUp() override { app.service<eng::Localization>().setLanguage("en"); }
};
TEST_P(PlaytimeTimer, ShowsHoursAndMinutesOfTwoDigits) {
    EXPECT_EQ(Playtime::TimerText(GetParam().minutes), std::string("Play time today ") + GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, PlaytimeTimer, ::testing::ValuesIn(kTimers),
                         [](const auto& info) { return std::string(info.param.name); });

class PlaytimeRewards : public RewardScene {
protected:
    PlaytimeList* row(int id) const {
        // Goes by the id in the row data and not by position; null means that no row has this id.
        for (eng::GameObject* o : playtime->playtimeRows)
            if (auto* r = o->get<PlaytimeList>(); r && r->db.id == id) return r;
        return nullptr;
    }
    bool badge() const { return playtime->red->activeSelf(); }
    // Grey is one exact colour, 125 in each channel; a row that is due has a plain white image
    // instead.
    bool grey(int id) const { return row(id)->rewardImage()->color() == eng::Color::fromBytes(125, 125, 125, 255); }
    bool enabled(int id) const { return row(id)->rewardButton()->interactable(); }
    bool marked(int id) const { return row(id)->claimedMark()->activeSelf(); }
    void claim(int id) {
        // Calls Reward without going through the button. That way the row's own conditions are
        // tested even where the button is disabled.
        row(id)->Reward();
        frames(1);
    }
};

TEST_F(PlaytimeRewards, TheTimerLabelFollowsTodaysMinutesAtEveryTick) {
    EXPECT_EQ(playtime->timer->text(), timeText("00:00"));
    db->playtime = 75;
    frames(64);  // the next tick, a second of game time later
    EXPECT_EQ(playtime->timer->text(), timeText("01:15"));
    db->playtime = 1440;
    frames(64);
    EXPECT_EQ(playtime->timer->text(), timeText("24:00"));
}

TEST_F(PlaytimeRewards, RowsShowTheirRequirementAndAmountInTableOrder) {
    frames(1);  // the rows start a frame after the window
    // The sizes are compared first because the loop uses one index for both lists.
    ASSERT_EQ(playtime->playtimeRows.size(), playtime->playtimeDB.size());
    for (std::size_t i = 0; i < playtime->playtimeDB.size(); ++i) {
        const PlaytimeTable& t = playtime->playtimeDB[i];
        eng::GameObject& o = *playtime->playtimeRows[i];
        EXPECT_EQ(o.get<PlaytimeList>()->db.id, t.id);
        EXPECT_EQ(o.child(0)->get<eng::Label>()->text(), std::to_string(t.require) + "min");
        EXPECT_EQ(o.child(1)->child(1)->get<eng::Label>()->text(), std::to_string(t.quantity));
    }
    ASSERT_NE(row(kHalfHourRow), nullptr);
    EXPECT_EQ(row(kHalfHourRow)->db.require, 30);
}

TEST_F(PlaytimeRewards, AHalfHourRowIsGreyThenDueThenClaimedWithItsQuestEvent) {
    db->playtimeClear = {0, 1, 2};  // the shorter rows are claimed, so only this one can light the badge
    db->playtime = 29;
    frames(1);
    EXPECT_TRUE(grey(kHalfHourRow));
    EXPECT_FALSE(enabled(kHalfHourRow));
    EXPECT_FALSE(badge());
    EXPECT_FALSE(saves([&] { claim(kHalfHourRow); }));  // not due
    EXPECT_EQ(db->cash, 0);

    // The requirement is met at equality: 29 minutes are too few for this row and 30 are enough.
    db->playtime = 30;
    frames(1);
    EXPECT_FALSE(grey(kHalfHourRow));
    EXPECT_EQ(row(kHalfHourRow)->rewardImage()->color(), eng::Color::white());
    EXPECT_TRUE(enabled(kHalfHourRow));
    EXPECT_FALSE(marked(kHalfHourRow));
    EXPECT_TRUE(badge());

    const std::size_t earns = earnCount();
    claim(kHalfHourRow);
    EXPECT_EQ(db->cash, kHalfHourPay);
    // A claim adds the row id at the end of the list and leaves the earlier entries in place.
    EXPECT_EQ(db->playtimeClear, (std::vector<int>{0, 1, 2, kHalfHourRow}));
    EXPECT_TRUE(marked(kHalfHourRow));
    EXPECT_FALSE(badge());
    EXPECT_EQ(questCount(progress::kQuestPlaytimeClaimed), 1);
    ASSERT_EQ(earnCount(), earns + 1);
    EXPECT_EQ(std::tuple(lastEarn().currency, lastEarn().before, lastEarn().after, lastEarn().amount, lastEarn().place),
              std::tuple(std::string("cash"), 0, kHalfHourPay, kHalfHourPay, std::string("playtime")));
    EXPECT_EQ(shortNotice(), message("success_Reward"));
    // Nothing here calls Save, so the restart shows that the claim saved itself.
    restart();  // the claim is on record
    EXPECT_EQ(db->playtimeClear.back(), kHalfHourRow);
    EXPECT_EQ(db->cash, kHalfHourPay);

    // Claimed once today: a second claim pays nothing and counts no quest.
    EXPECT_FALSE(saves([&] { claim(kHalfHourRow); }));
    EXPECT_EQ(db->cash, kHalfHourPay);
    EXPECT_EQ(questCount(progress::kQuestPlaytimeClaimed), 1);
}

TEST_F(PlaytimeRewards, RowZeroIsMarkedAndClaimedOnceLikeAnyOther) {
    // Row id 0 is a real id, so a claim has to be found by its presence in the list; a test for a
    // non-zero id would miss this row.
    db->playtime = 5;
    claim(kFirstRow);
    EXPECT_TRUE(marked(kFirstRow));
    EXPECT_EQ(db->cash, kFirstPay);
    claim(kFirstRow);
    EXPECT_EQ(db->cash, kFirstPay);
    EXPECT_EQ(db->playtimeClear, std::vector<int>{kFirstRow});
}

TEST_F(PlaytimeRewards, AFullPurseRefusesWithMaxCashAndTheRewardStaysClaimable) {
    db->playtime = 5;
    // 99980 + 30 is 100010, above the limit of 99999, so nothing is paid and the row is not marked
    // as claimed.
    setCash(99980);
    const std::size_t earns = earnCount();
    EXPECT_FALSE(saves([&] { claim(kFirstRow); }));
    EXPECT_EQ(popupText(), message("max_Cash"));
    EXPECT_EQ(db->cash, 99980);
    EXPECT_TRUE(db->playtimeClear.empty());
    EXPECT_EQ(questCount(progress::kQuestPlaytimeClaimed), 0);
    EXPECT_EQ(earnCount(), earns);
    EXPECT_TRUE(badge());

    sm->message->Close();
    // The highest balance that still has room: 99969 + 30 is exactly 99999.
    setCash(99999 - kFirstPay);
    claim(kFirstRow);
    EXPECT_EQ(db->cash, 99999);
    EXPECT_TRUE(marked(kFirstRow));
}

TEST_F(PlaytimeRewards, TheDailyResetGreysEveryRowAgain) {
    // 200 minutes are enough for both rows claimed here. The reset clears the minutes along with
    // the claims, so the rows go back to grey instead of becoming due again.
    db->playtime = 200;
    claim(kFirstRow);
    claim(kHalfHourRow);
    db->DailyReset(7);
    frames(1);
    for (const PlaytimeTable& t : playtime->playtimeDB) {
        EXPECT_TRUE(grey(t.id)) << t.id;
        EXPECT_FALSE(marked(t.id)) << t.id;
    }
    EXPECT_FALSE(badge());
}

TEST_F(PlaytimeRewards, ASavedClaimOfARowThatDoesNotExistIsKeptAndHarmless) {
    // No row has id 99. The entry is kept through loading, claiming and saving, and the new claim
    // goes after it.
    db->playtimeClear = {kHalfHourRow, 99};
    db->playtime = 30;
    db->Save();
    restart();
    frames(2);
    EXPECT_TRUE(marked(kHalfHourRow));
    EXPECT_TRUE(badge());  // the shorter rows are reached and unclaimed
    claim(kFirstRow);
    restart();
    EXPECT_EQ(db->playtimeClear, (std::vector<int>{kHalfHourRow, 99, kFirstRow}));
}

TEST(PlaytimeBadge, FollowsTheFirstReachedUnclaimedRowAndLeavesTheBadgeWithoutRows) {
    eng::App app{eng::App::headless({})};
    eng::GameObject& red = app.scene().spawn("Red");
    // The first number of a row is its id and the second the minutes it needs.
    const std::vector<PlaytimeTable> rows = {{0, 5, 20}, {1, 10, 30}, {2, 30, 50}};
    struct Case {
        int playtime;
        std::vector<int> clear;
        bool on;
    };
    // The badge needs one row that is both reached and unclaimed. With {9, {0}} the 5-minute row
    // is claimed and the 10-minute row is not reached, so it is off; with {30, {1, 2}} row 0 is
    // still open, so it is on. The last case shows that the order of the claims and an unknown id
    // such as 7 make no difference.
    const Case cases[] = {
        {4, {}, false},
        {5, {}, true},
        {9, {0}, false},
        {10, {0}, true},
        {30, {0, 1, 2}, false},
        {30, {1, 2}, true},
        {2000, {2, 0, 1, 7}, false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite state, so a call that changes nothing fails in every case.
        red.setActive(!c.on);
        Playtime::RefreshRedDot(&red, rows, c.playtime, c.clear);
        EXPECT_EQ(red.activeSelf(), c.on) << c.playtime;
    }
    // Without rows there is nothing to decide, so the badge keeps the state it had, here switched
    // on.
    red.setActive(true);
    Playtime::RefreshRedDot(&red, {}, 100, {});
    EXPECT_TRUE(red.activeSelf());
}

}  // namespace
