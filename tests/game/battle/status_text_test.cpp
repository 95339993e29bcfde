/*
 * Checks the two text columns of the stats panel, names on one side and values on the other. Most
 * tests change the record or the stats, let the StatusPanel fixture build both columns as strings,
 * and then look at single lines through the Line numbers. Colour tags are compared as part of the
 * text. The last test goes through the real panel instead, opening and closing it and stepping
 * frames.
 */
#include "game/battle/status_text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "tests/game/battle/status_views_fixture.h"
#include "tests/support/case_names.h"

namespace {

using battle_test::StatusViews;

// Splits text at the newlines and keeps blank lines, because the gaps between the panel's groups
// count as lines too. An empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l, '\n');) out.push_back(l);
    // getline reports no last empty line after a final newline. With this, "a\n" gives "a" and "",
    // so the count is always the number of newlines plus one for a text that is not empty.
    if (!text.empty() && text.back() == '\n') out.push_back("");
    return out;
}

// Line numbers of the panel, counted from 1 as a player reads them.
enum Line {
    // Each name takes the next number, so the order here must match the order in which the panel
    // writes its lines. A line added to the panel has to be entered at the same place, or the
    // later names read the wrong line.
    kStage = 1,
    kStageMax,
    kStageMaxPrestige,
    kGap1,
    kLv,
    kExp,
    kGap2,
    kAttack,
    kDefense,
    kHitRate,
    kHpMax,
    kMpMax,
    kCritRate,
    kCritDamage,
    kDamage,
    kSkillDamage,
    kNormalDamage,
    kBossDamage,
    kIgnoreDef,
    kAttackSpeed,
    kMoveSpeed,
    kBulletSpeed,
    kAvoid,
    kExpRate,
    kDrop,
    kSlowResist,
    kStageForce,
    // Equal to the last line, 27. It must be moved along when a line is added at the end.
    kLineCount = kStageForce
};

class StatusPanel : public StatusViews {
protected:
    // The columns of the latest build, one entry per line. They are empty before the first build,
    // so value() and name() may be used only after it.
    std::vector<std::string> names, values;
    // Recomputes the current stats from the record, then builds both columns.
    void build() {
        // Called directly, so a change to the record counts without stepping a frame.
        status->Recalculate(*db);
        buildAsIs();
    }
    // Builds from the current stats as they stand (tests that set them by hand).
    void buildAsIs() {
        std::string n, v;
        StatusText::BuildColumns(*db, *status, n, v);
        names = lines(n);
        values = lines(v);
        // Both columns need the full number of lines, since a name and its value belong together
        // only by position. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(names.size(), std::size_t(kLineCount));
        ASSERT_EQ(values.size(), std::size_t(kLineCount));
    }
    // Lines count from 1 and the vector from 0, so kStage reads entry 0. The reference lasts until
    // the next build.
    const std::string& value(Line l) { return values[std::size_t(l - 1)]; }
    const std::string& name(Line l) { return names[std::size_t(l - 1)]; }
    // The panel object is made by startViews(), which has to run first.
    StatusText& panel() { return *app.scene().findRoot("StatusText")->get<StatusText>(); }
};

TEST_F(StatusPanel, FreshGameShowsTheNewGameStatsWithTheirTags) {
    startViews();
    build();
    EXPECT_EQ(name(kStage), TranslateTerm("Stage/stage"));
    EXPECT_EQ(name(kStageMaxPrestige), TranslateTerm("Stage/stage_Max_Prestige"));
    EXPECT_EQ(name(kGap1), "");
    EXPECT_EQ(value(kGap2), "");
    EXPECT_EQ(name(kLv), "Lv");
    EXPECT_EQ(value(kLv), "<color=#ff9f1c>1</color>");
    EXPECT_EQ(name(kExp), "EXP");
    EXPECT_EQ(name(kAttack), "Attack");
    EXPECT_EQ(name(kStageForce), "Stage force");

    // The equipment-and-card multiplier of attack starts at 100.
    EXPECT_EQ(value(kAttack), "40 <color=#448aff>x100%</color>");
    EXPECT_EQ(value(kDefense), "0");
    EXPECT_EQ(value(kHpMax), "10");
    EXPECT_EQ(value(kCritRate), "0%");
    EXPECT_EQ(value(kCritDamage), "135%");
    EXPECT_EQ(value(kDamage), "100%");
    EXPECT_EQ(value(kAttackSpeed), "100%");
    EXPECT_EQ(value(kExpRate), "200% <color=#9b5cf9>+100%</color>");
    // The drop multiplier of 150.1 is shown in two parts: 0.1 as the level's share and the
    // remaining 150 as the other bonus.
    EXPECT_EQ(value(kDrop), "250% <color=#ff9f1c>+0.1%</color> <color=#448aff>+150%</color>");
}

TEST_F(StatusPanel, RecordValuesAndPrestigeTagsShow) {
    startViews();
    db->stage = 1234;
    db->stageMax = 2000;
    db->stageMaxPrestige = 1500;
    db->stat_Exp = 9876543210;  // beyond 32 bits: the column prints the record's own width
    db->stat_AttackPrestige = 20;
    db->stat_DefensePrestige = 50;
    db->stat_Defense = 200;
    db->stat_SlowResistPrestige = 3;
    build();
    EXPECT_EQ(value(kStage), "1234");
    EXPECT_EQ(value(kStageMax), "2000");
    EXPECT_EQ(value(kStageMaxPrestige), "1500");
    EXPECT_EQ(value(kExp), "9876543210");
    // 20% prestige raises the 40 of a new game to 48.
    EXPECT_EQ(value(kAttack), "48 <color=#9b5cf9>+20%</color> <color=#448aff>x100%</color>");
    EXPECT_EQ(value(kDefense), "300 <color=#9b5cf9>+50%</color>");
    // The prestige tag appears even when the stat itself is 0.
    EXPECT_EQ(value(kSlowResist), "0 <color=#9b5cf9>+3%</color>");
    // The best stage at prestige adds a tenth of itself as damage percent, shown as the multiplier.
    EXPECT_EQ(value(kDamage), "100% <color=#448aff>x150%</color>");
}

struct PenaltyCase {
    const char* name;
    int stage;
    const char* stat;   // the tag of the stat penalty, or "" for none
    const char* speed;  // the tag of the speed penalty, or "" for none
};
void PrintTo(const PenaltyCase& c, std::ostream* os) { *os << c.name; }
// The stat penalty is (stage - 2999) / 100: stage 3500 gives 5.01 and stage 4999 gives 20, printed
// without decimals. The speed penalty counts from 4999 in the same way, so stage 5000 is the first
// to show both, 20.01 and 0.01.
constexpr PenaltyCase kPenalties[] = {
    {"Stage2999", 2999, "", ""},
    {"Stage3000", 3000, " <color=orange>-0.01%</color>", ""},
    {"Stage3500", 3500, " <color=orange>-5.01%</color>", ""},
    {"Stage4999", 4999, " <color=orange>-20%</color>", ""},
    {"Stage5000", 5000, " <color=orange>-20.01%</color>", " <color=red>-0.01%</color>"},
};
// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class StatusPanelPenalty : public StatusPanel, public ::testing::WithParamInterface<PenaltyCase> {};
TEST_P(StatusPanelPenalty, DeepStagesTagTheCutStatsOnly) {
    const PenaltyCase& c = GetParam();
    startViews();
    db->stage = c.stage;
    build();
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The length is compared first, because the subtraction is unsigned and would wrap for a
        // text shorter than the tail.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    const std::string stat = c.stat, speed = c.speed;
    for (Line l : {kCritRate, kAvoid, kExpRate, kDrop}) {
        // An empty tail would match any text, so the case without a penalty looks for the colour
        // instead. It looks for "orange" and not "color", as the experience and drop lines carry
        // other coloured tags at every stage.
        if (stat.empty()) EXPECT_EQ(value(l).find("orange"), std::string::npos) << value(l);
        else EXPECT_TRUE(endsWith(value(l), stat)) << value(l);
    }
    for (Line l : {kAttackSpeed, kMoveSpeed, kBulletSpeed}) {
        // The speed lines have no other tag in this scene, so here any colour at all is an error.
        if (speed.empty()) EXPECT_EQ(value(l).find("color"), std::string::npos) << value(l);
        else EXPECT_TRUE(endsWith(value(l), speed)) << value(l);
    }
    for (Line l : {kAttack, kDefense, kHpMax, kCritDamage, kIgnoreDef, kSlowResist, kStageForce})
        EXPECT_EQ(value(l).find("orange"), std::string::npos) << value(l);
}
INSTANTIATE_TEST_SUITE_P(Table, StatusPanelPenalty, ::testing::ValuesIn(kPenalties), test_support::CaseName());

struct DropBonusCase {
    const char* name;
    float dropMultiple, lvPer;
    const char* tail;  // what follows the level's share on the drop line
};
void PrintTo(const DropBonusCase& c, std::ostream* os) { *os << c.name; }
// The last tag shows dropMultiple minus lvPer: 160.3 - 10.2 = 150.1 and 150.15 - 0.05 = 150.1.
// With 10 - 10 = 0 or 5 - 10 = -5 there is no tag.
constexpr DropBonusCase kDropBonuses[] = {
    {"WholeRestWithoutFloatNoise", 150.1f, 0.1f, " <color=#448aff>+150%</color>"},
    {"RestWithOneDecimal", 160.3f, 10.2f, " <color=#448aff>+150.1%</color>"},
    {"RestFromHundredths", 150.15f, 0.05f, " <color=#448aff>+150.1%</color>"},
    {"SmallRest", 0.3f, 0.1f, " <color=#448aff>+0.2%</color>"},
    {"NothingBeyondTheLevelsShare", 10.0f, 10.0f, ""},
    {"NegativeRestIsNotShown", 5.0f, 10.0f, ""},
};
class StatusPanelDrop : public StatusPanel, public ::testing::WithParamInterface<DropBonusCase> {};
TEST_P(StatusPanelDrop, BonusBeyondTheLevelShareIsExactInDecimal) {
    const DropBonusCase& c = GetParam();
    startViews();
    // Status recomputes itself every frame. Switched off, it cannot overwrite the two fields set
    // by hand below.
    status->setEnabled(false);
    // Fills the other stats, among them the 250% at the start of the line. It must come before the
    // two assignments, which it would otherwise undo.
    status->Recalculate(*db);
    status->drop_Multiple = c.dropMultiple;
    status->stat_LvPer = c.lvPer;
    buildAsIs();
    // Seven significant digits print the float 0.1f as 0.1, without the digits of its binary
    // rounding.
    const std::string want = "250% <color=#ff9f1c>+" + fmt::format("{:.7g}", c.lvPer) + "%</color>" + c.tail;
    EXPECT_EQ(value(kDrop), want);
}
INSTANTIATE_TEST_SUITE_P(Table, StatusPanelDrop, ::testing::ValuesIn(kDropBonuses), test_support::CaseName());

TEST_F(StatusPanel, PanelIsHiddenUntilOpenedAndShowsCurrentTextAtOnce) {
    startViews();
    StatusText& p = panel();
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(p.gameObject().activeSelf()) << "the panel switches its canvas, not its object";
    EXPECT_EQ(p.statValue->text(), "") << "nothing is built while hidden";

    db->stage = 77;
    p.Open();
    EXPECT_TRUE(p.IsOpen());
    EXPECT_EQ(lines(p.statValue->text()).front(), "77") << "built on opening, before the next frame";
    EXPECT_EQ(lines(p.statName->text()).size(), std::size_t(kLineCount));

    db->stage = 78;
    // An open panel follows the record by itself: the step is enough, with no second Open().
    step();
    EXPECT_EQ(lines(p.statValue->text()).front(), "78");

    p.Close();
    EXPECT_FALSE(p.IsOpen());
    EXPECT_TRUE(p.gameObject().activeSelf());
}

}  // namespace
