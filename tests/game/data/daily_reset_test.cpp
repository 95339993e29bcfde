/*
 * Checks what PlayerState::DailyReset does to a player's state when a new day begins, on a bare
 * state with no scene or store. One table covers the reward day index against the number of reward
 * rows, and a single test covers what is cleared and what survives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/save_data.h"

namespace {

struct WrapCase {
    const char* name;
    int day;
    int rows;
    int after;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

const WrapCase kWraps[] = {
    {"BeforeTheLastRowKeepsCounting", 3, 7, 3},     {"OneShortOfTheEnd", 6, 7, 6},
    {"AfterTheLastClaimStartsOver", 7, 7, 0},       {"PastAShrunkTableStartsOver", 9, 4, 0},
    {"NoRowsKeepsTheIndexForALaterTable", 9, 0, 9}, {"ANewGameStaysAtZero", 0, 7, 0},
};
class DailyResetWrap : public ::testing::TestWithParam<WrapCase> {};
// The index starts over once it is equal to or above the row count: 7 of 7 becomes 0, 6 of 7
// stays. With 0 rows that rule would wipe any index, so an empty table leaves it alone.
TEST_P(DailyResetWrap, StartsTheDayIndexOverOnlyPastTheRows) {
    PlayerState s;
    s.dailyReward_Day = GetParam().day;
    s.DailyReset(GetParam().rows);
    EXPECT_EQ(s.dailyReward_Day, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Table, DailyResetWrap, ::testing::ValuesIn(kWraps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyReset, ClearsTheDaysStateAndLeavesTheRest) {
    PlayerState s;
    s.dailyReward_Day = 2;
    s.dailyReward_Check = 1;
    s.questInfo = {std::make_shared<QuestInfo>(4, 17, true)};
    s.playtime = 300;
    s.playtimeClear = {0, 3};
    s.ticket = 7;
    s.totalPlaytime = 5000;
    s.cash = 120;
    s.tutorial = 2;
    s.DailyReset(7);
    EXPECT_EQ(s.dailyReward_Day, 2);
    EXPECT_EQ(s.dailyReward_Check, 0);
    EXPECT_TRUE(s.questInfo.empty());
    EXPECT_EQ(s.playtime, 0);
    EXPECT_TRUE(s.playtimeClear.empty());
    EXPECT_EQ(s.ticket, 0);
    EXPECT_EQ(s.totalPlaytime, 5000);
    EXPECT_EQ(s.cash, 120);
    EXPECT_EQ(s.tutorial, 2);
}

}  // namespace
