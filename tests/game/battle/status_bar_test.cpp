/*
 * Checks the battle bars in two ways. The table tests and the role test call StatusBar's static
 * functions directly with plain numbers and names. The StatusViews tests instead change the data
 * record or the monster places, step a frame and read the label, slider or fill colour back from
 * the real bar. A bar catches up only when a frame runs, so a step stands between a change and the
 * reading of it.
 */
#include "game/battle/status_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "game/data/database.h"
#include "tests/game/battle/status_views_fixture.h"
#include "tests/support/case_names.h"

namespace {

using battle_test::StatusViews;

struct ExpCase {
    const char* name;
    float value, maximum;
    const char* text;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.name; }
// 1 of 3 is 33.333...%, cut to 33.33%. Progress too small to show is lifted to 0.01: 1 of 100000
// is 0.001%, yet reads "0.01 %", and so does 0 of 35. A maximum of 0 gives "0.00 %" instead of a
// division. These two fixed texts have a space before the sign, the computed ones have none.
constexpr ExpCase kExpTexts[] = {
    {"LevelJustBegunShowsSomeProgress", 0, 35, "0.01 %"},
    {"NoRowForTheLevel", 0, 0, "0.00 %"},
    {"Hundredths", 1234, 10000, "12.34%"},
    {"Half", 5000, 10000, "50%"},
    {"Tenths", 4560, 10000, "45.6%"},
    {"TruncatedNotRounded", 1, 3, "33.33%"},
    {"JustBelowFull", 9999, 10000, "99.99%"},
    {"BelowAHundredthOfAPercent", 1, 100000, "0.01 %"},
    {"Full", 10000, 10000, "100%"},
};
class ExpText : public ::testing::TestWithParam<ExpCase> {};
TEST_P(ExpText, ShowsTruncatedHundredthsOfAPercent) {
    const auto& c = GetParam();
    EXPECT_EQ(StatusBar::ExpText(c.value, c.maximum), c.text);
}
INSTANTIATE_TEST_SUITE_P(Table, ExpText, ::testing::ValuesIn(kExpTexts), test_support::CaseName());

struct ColourCase {
    const char* name;
    int stage;
    bool boss;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
// The flag is written out for each stage, so the test does not repeat the rule it checks. 150 and
// 151 sit on either side of a change of colour.
constexpr ColourCase kColours[] = {
    {"Boss150", 150, true}, {"Boss200", 200, true},     {"Stage151", 151, false},
    {"Stage1", 1, false},   {"Boss10000", 10000, true}, {"Stage1049", 1049, false},
};
class MonsterBarColour : public ::testing::TestWithParam<ColourCase> {};
TEST_P(MonsterBarColour, PurpleOnBossStagesRedElsewhere) {
    const auto& c = GetParam();
    const eng::Color want = c.boss ? eng::Color::fromBytes(223, 0, 230) : eng::Color::fromBytes(230, 0, 60);
    const eng::Color got = StatusBar::MonsterBarColor(c.stage);
    // The channels are floats, so they are compared with a small tolerance. Alpha is not compared.
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
}
INSTANTIATE_TEST_SUITE_P(Table, MonsterBarColour, ::testing::ValuesIn(kColours), test_support::CaseName());

TEST(StatusBarRole, OnlyTheFourNamesHaveARole) {
    EXPECT_EQ(StatusBar::RoleOf("PlayerHP"), StatusBar::Role::PlayerHP);
    EXPECT_EQ(StatusBar::RoleOf("PlayerMP"), StatusBar::Role::PlayerMP);
    EXPECT_EQ(StatusBar::RoleOf("MonsterHP"), StatusBar::Role::MonsterHP);
    EXPECT_EQ(StatusBar::RoleOf("PlayerEXP"), StatusBar::Role::PlayerEXP);
    // The match is exact: a different case or a trailing space gives None.
    EXPECT_EQ(StatusBar::RoleOf("playerHP"), StatusBar::Role::None);
    EXPECT_EQ(StatusBar::RoleOf("PlayerHP "), StatusBar::Role::None);
}

TEST_F(StatusViews, HitPointAndManaBarsFollowTheRecordAndTheCurrentMaximum) {
    startViews();
    db->stat_Hp = 7;
    db->stat_Mp = 3;
    step();
    EXPECT_EQ(barText("PlayerHP"), "7/10");
    EXPECT_EQ(barText("PlayerMP"), "3/10");
    EXPECT_FLOAT_EQ(bar("PlayerHP").get<eng::Slider>()->normalizedValue(), 0.7f);

    // A maximum that rises is seen the next frame: the bars read the current stats, not base points.
    db->stat_HpMax = 40;
    step();
    // The record's 40 points are added to the starting 10, which makes 50. The current points stay
    // at 7.
    EXPECT_EQ(barText("PlayerHP"), "7/50");
}

TEST_F(StatusViews, PointsOutsideTheRangeAreShownClamped) {
    startViews();
    db->stat_Hp = 25;  // above the maximum, as right after the maximum fell
    db->stat_Mp = -4;
    step();
    // 25 is cut to the maximum of 10 and -4 is raised to 0, in the text only.
    EXPECT_EQ(barText("PlayerHP"), "10/10");
    EXPECT_EQ(barText("PlayerMP"), "0/10");
    EXPECT_EQ(db->stat_Hp, 25) << "a view never writes the record";
}

TEST_F(StatusViews, ExperienceBarReadsTheRowOfTheCurrentLevel) {
    startViews();
    db->stat_Exp = 0;
    step();
    EXPECT_EQ(barText("PlayerEXP"), "0.01 %");
    db->stat_Exp = 1234;
    step();
    EXPECT_EQ(barText("PlayerEXP"), "12.34%");
    // Level 2 needs 20000 in the fixture's curve, so 5000 is 25%. Read against the 10000 of level
    // 1 it would be 50%.
    db->stat_Lv = 2;
    db->stat_Exp = 5000;
    step();
    EXPECT_EQ(barText("PlayerEXP"), "25%");
    db->stat_Lv = 3;  // beyond the curve
    step();
    EXPECT_EQ(barText("PlayerEXP"), "0.00 %");
}

TEST_F(StatusViews, MonsterBarShowsTheFirstActivePlaceOrNothing) {  // nothing: no "0/0" between waves
    startViews();
    EXPECT_EQ(barText("MonsterHP"), "");

    // The two places get different figures, so the text tells which one was read. Place 0 stays
    // off, so the search has to pass over an inactive child.
    place(1).hp = 30;
    place(1).hpMax = 80;
    place(2).hp = 5;
    place(2).hpMax = 9;
    monsters->child(2)->setActive(true);
    monsters->child(1)->setActive(true);
    step();
    EXPECT_EQ(barText("MonsterHP"), "30/80") << "the first active place in child order, not the last turned on";

    monsters->child(1)->setActive(false);
    step();
    EXPECT_EQ(barText("MonsterHP"), "5/9");

    monsters->child(2)->setActive(false);
    step();
    EXPECT_EQ(barText("MonsterHP"), "");
}

TEST_F(StatusViews, MonsterBarColourFollowsTheStage) {
    startViews();
    db->stage = 150;
    step();
    EXPECT_FLOAT_EQ(fillColor("MonsterHP").r, 223 / 255.0f);
    db->stage = 151;
    step();
    EXPECT_FLOAT_EQ(fillColor("MonsterHP").r, 230 / 255.0f);
    EXPECT_FLOAT_EQ(fillColor("MonsterHP").b, 60 / 255.0f);
}

TEST_F(StatusViews, MonsterBarFindsTheNewPlacesAfterTheOldOnesAreGone) {
    startViews();
    // From here on the fixture's monsters pointer and place() refer to the destroyed root and must
    // not be used.
    monsters->destroy();
    step();
    EXPECT_EQ(barText("MonsterHP"), "");
    // The new root has the same name as the old one, and its single place is left active, unlike
    // the fixture's.
    auto& fresh = app.scene().spawn("Monsters");
    auto& m = fresh.addChild("Monster_0");
    auto& st = m.add<MonsterStatus>();
    st.hp = 12;
    st.hpMax = 20;
    step();
    EXPECT_EQ(barText("MonsterHP"), "12/20");
}

}  // namespace
