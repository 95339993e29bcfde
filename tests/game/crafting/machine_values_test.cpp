/*
 * Pins the arithmetic behind machines and item texts without loading a scene: cycle length,
 * capacity and time multiplier by level, the clock text, and the crit rate line of an item. Tables
 * of named cases feed the parameterized tests, with levels and times outside the normal range
 * among them.
 */
#include "game/crafting/machine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/localization.h"
#include "game/crafting/product_option_text.h"
#include "game/data/localized_terms.h"
#include "game/data/records.h"
#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {

struct CycleCase {
    const char* name;
    int time, level, seconds;
};
// GoogleTest finds this overload through the argument's namespace and shows the case name; without
// it a failing case would be printed as raw bytes.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
// 10 x 0.8f is exactly 8 in float (half: 4), while the double product would round up to 5.
constexpr CycleCase kCycles[] = {
    {"Time10Level0", 10, 0, 5},
    {"Time15Level0", 15, 0, 8},
    {"Time10Level1", 10, 1, 5},
    {"Time1Level0", 1, 0, 1},
    {"Time7Level0", 7, 0, 4},
    {"Time7Level9", 7, 9, 1},
    {"Time10Level2", 10, 2, 4},
    {"Time10Level8", 10, 8, 1},
    {"Time20Level4", 20, 4, 6},
    {"Time20Level3", 20, 3, 7},
    {"Time10LevelPastTheLast", 10, 10, 5},
    {"Time10NegativeLevel", 10, -1, 5},
};
class CycleSeconds : public ::testing::TestWithParam<CycleCase> {};
// Up means to the next whole second, not to the nearest: time 15 gives 7.5 and runs 8, and time 7
// at level 9 gives 0.35 and still runs 1.
TEST_P(CycleSeconds, RoundsTheSinglePrecisionHalfUp) {
    const CycleCase& c = GetParam();
    EXPECT_EQ(Machine::CycleSeconds(Recipe_CraftTable(1, 2000200, 1, c.time), c.level), c.seconds)
        << "time " << c.time << " level " << c.level;
}
INSTANTIATE_TEST_SUITE_P(Table, CycleSeconds, ::testing::ValuesIn(kCycles), test_support::CaseName());

TEST(MachineValues, CapacityGrowsByFivePerLevelAndIgnoresLevelsOutOfRange) {
    const int expected[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(Machine::Capacity(level), expected[level]) << level;
    EXPECT_EQ(Machine::Capacity(10), 10);
    EXPECT_EQ(Machine::Capacity(-3), 10);
}

// The floats are compared exactly, so the way they are computed matters: 1.0f - 0.9f is a little
// above 0.1f and would fail here.
TEST(MachineValues, TimeMultiplierIsOneOutsideTheUpgradeLevels) {
    EXPECT_EQ(Machine::TimeMultiplier(0), 1.0f);
    EXPECT_EQ(Machine::TimeMultiplier(3), 0.7f);
    EXPECT_EQ(Machine::TimeMultiplier(9), 0.1f);
    EXPECT_EQ(Machine::TimeMultiplier(10), 1.0f);
}

// In single precision 2147483647 rounds up to 2147483648, one past the int range, so it must be
// halved before it is turned back into an int.
TEST(MachineValues, HugeTableTimesDoNotWrapIntoNegativeCycles) {
    EXPECT_GT(Machine::CycleSeconds(Recipe_CraftTable(1, 1, 1, 2147483647), 0), 0);
}

struct ClockCase {
    const char* name;
    int seconds;
    const char* text;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
constexpr ClockCase kClocks[] = {
    {"Zero", 0, "00:00:00"},         {"OverAMinute", 65, "00:01:05"}, {"OverAnHour", 3725, "01:02:05"},
    {"OverADay", 90000, "01:00:00"}, {"Negative", -4, "00:00:00"},
};
class ClockText : public ::testing::TestWithParam<ClockCase> {};
// 90000 seconds are 25 hours; the full day drops out and 01:00:00 is left.
TEST_P(ClockText, DropsWholeDays) { EXPECT_EQ(Machine::ClockText(GetParam().seconds), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Table, ClockText, ::testing::ValuesIn(kClocks), test_support::CaseName());

TEST(ProductOption, CritRateIsShownInTenthsOfAPercent) {
    eng::App app{eng::App::headless({})};
    app.service<eng::Localization>().setLanguage("en");
    ItemTable row = data_test::itemRow(2000999);
    row.critRate = 15;
    const std::string text = ProductOptionText(row);
    EXPECT_EQ(text, TranslateTerm("ItemInfo/option_Consume_CritRate") + " : +1.5%\n");
    row.critRate = 0;
    EXPECT_EQ(ProductOptionText(row), "");
}

}  // namespace
