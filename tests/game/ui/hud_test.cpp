/*
 * Checks the two text helpers, stageLabelText and groupThousands, from tables, then runs the HUD
 * labels, the scrolling background row and a keep-alive object in a live scene. The two scene
 * fixtures assign `build` in SetUp and then call load(), so the pointers stored by the builder are
 * filled in before a test body starts. Label tests write the player state directly, let frames
 * pass and read the text back. Row tests set a speed, step the app and compare tile positions.
 */
#include "game/ui/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/app.h"
#include "engine/i18n/localization.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/ui/always.h"
#include "game/ui/scroll_tile.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

struct StageCase {
    const char* name;
    int stage;
    bool dungeon;
    const char* text;
    const char* language = "en";
};
// GoogleTest finds this overload through the type's namespace, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
// Bosses are paired with their neighbours: 50 is a boss and 51 is not, 150 is and 149 is not. The
// dungeon rows use boss stages, so they also prove that the dungeon flag wins over the boss rule.
constexpr StageCase kStages[] = {
    {"Stage1", 1, false, "STAGE 1"},
    {"Stage7", 7, false, "STAGE 7"},
    {"Boss50", 50, false, "BOSS 50"},
    {"Stage51", 51, false, "STAGE 51"},
    {"Boss100", 100, false, "BOSS 100"},
    {"Boss150", 150, false, "BOSS 150"},
    {"Boss1000", 1000, false, "BOSS 1000"},
    {"Stage149", 149, false, "STAGE 149"},
    {"DungeonOnABossStage", 50, true, "DUNGEON"},
    {"DungeonOnStage1000", 1000, true, "DUNGEON"},
    {"KoreanStage", 7, false, "스테이지 7", "ko"},
    {"KoreanBoss", 150, false, "보스 150", "ko"},
    {"KoreanDungeon", 50, true, "던전", "ko"},
};
class StageLine : public ::testing::TestWithParam<StageCase> {};
TEST_P(StageLine, BossEveryFiftyAndDungeonRunsInThePlayersLanguage) {
    const auto& c = GetParam();
    eng::App app{eng::App::headless({})};
    // stageLabelText is given no language, so the language has to be set on the live app before
    // the call.
    app.service<eng::Localization>().setLanguage(c.language);
    EXPECT_EQ(stageLabelText(c.stage, c.dungeon), c.text);
}
INSTANTIATE_TEST_SUITE_P(Table, StageLine, ::testing::ValuesIn(kStages), test_support::CaseName());

struct GroupCase {
    const char* name;
    std::int64_t value;
    const char* text;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
// 999 and 1000 sit on either side of the first comma. Int64Min has no positive counterpart in 64
// bits, so code that negates the value before taking its digits would overflow on that row.
constexpr GroupCase kGroups[] = {
    {"Zero", 0, "0"},
    {"OneDigit", 5, "5"},
    {"ThreeDigits", 999, "999"},
    {"Thousand", 1000, "1,000"},
    {"FourDigits", 1234, "1,234"},
    {"FiveDigits", 99999, "99,999"},
    {"NineDigits", 999999999, "999,999,999"},
    {"Million", 1000000, "1,000,000"},
    {"Negative", -1234, "-1,234"},
    {"Int64Min", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
};
class Grouping : public ::testing::TestWithParam<GroupCase> {};
TEST_P(Grouping, CommasEveryThreeDigitsAndZeroIsShown) { EXPECT_EQ(groupThousands(GetParam().value), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Table, Grouping, ::testing::ValuesIn(kGroups), test_support::CaseName());

// The four HUD labels over a real player state, plus one with a name of no role.
class HudLabels : public uishell_test::ShellScene {
protected:
    // These pointers are borrowed from the scene and set while it is built; they hold only as long
    // as that scene stays loaded.
    Database* db = nullptr;
    Dungeon* dungeon = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Label* stage = nullptr;
    eng::Label* level = nullptr;
    eng::Label* cash = nullptr;
    eng::Label* prestige = nullptr;
    eng::Label* other = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& data = s.spawn("Database");
            data.add<Item>(data_test::testRows());
            db = &data.add<Database>(data_test::testCipher());
            dungeon = &s.spawn("Dungeon").add<Dungeon>();
            panel = &s.spawn("Hud");
            panel->add<eng::Canvas>();
            // Texts gets no setting here, so the object's name is all that tells the five labels
            // apart. Each label starts as "scene text", which lets "Title" show that a name
            // without a role leaves the text alone.
            auto make = [this](const char* name) {
                auto& o = panel->addChild(name);
                auto* l = &o.add<eng::Label>();
                l->setText("scene text");
                o.add<Texts>();
                return l;
            };
            stage = make(Texts::kStageName);
            level = make(Texts::kLevelName);
            cash = make(Texts::kCashName);
            prestige = make(Texts::kPrestigeName);
            other = make("Title");
        };
        load();
        // The first test reads its starting values without running another frame, so the labels
        // must have been filled by this one.
        frames(1);
    }
};

TEST_F(HudLabels, EachRoleShowsItsValue) {
    EXPECT_EQ(stage->text(), "STAGE 1");
    EXPECT_EQ(level->text(), "Lv. 1");
    EXPECT_EQ(cash->text(), "0");
    EXPECT_EQ(prestige->text(), "0");
    EXPECT_EQ(other->text(), "scene text");

    db->stage = 50;
    db->stat_Lv = 37;
    db->cash = 1234;
    db->prestige = 999999999;
    // Writing the fields is not enough: the expectations below need a refresh to fall within these
    // 0.125 seconds.
    frames(framesOf(0.125f));
    EXPECT_EQ(stage->text(), "BOSS 50");
    EXPECT_EQ(level->text(), "Lv. 37");
    EXPECT_EQ(cash->text(), "1,234");
    EXPECT_EQ(prestige->text(), "999,999,999");
    // The stage is still 50 here, so the label would stay "BOSS 50" if the dungeon flag did not
    // take precedence.
    dungeon->dungeon_Start = true;
    frames(framesOf(0.125f));
    EXPECT_EQ(stage->text(), "DUNGEON");
}

TEST_F(HudLabels, RefreshRunsOnRealTimeWhileTheGameIsStopped) {
    // With the scale at 0 game time stands still, so a refresh counted in game time would never
    // come due and the label would keep its old text.
    app.setTimeScale(0.0f);
    db->cash = 5000;
    frames(framesOf(0.125f));
    EXPECT_EQ(cash->text(), "5,000");
}

TEST_F(HudLabels, HiddenAndShownAgainTheLabelsKeepRefreshing) {
    panel->setActive(false);
    frames(2);
    panel->setActive(true);
    // The stage changes only after the panel is back, so "STAGE 51" can come only from a refresh
    // made after the labels were shown again.
    db->stage = 51;
    frames(framesOf(0.25f));
    EXPECT_EQ(stage->text(), "STAGE 51");
}

// One row of three tiles 2 units wide, as the stage flow sets it up.
class BackgroundRow : public uishell_test::ShellScene {
protected:
    ScrollTile* row = nullptr;
    std::vector<eng::GameObject*> tiles;
    static constexpr float kWidth = 2.0f;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& r = s.spawn("Sky");
            for (int i = 0; i < 3; ++i) {
                auto& t = r.addChild("Tile" + std::to_string(i));
                // The tiles stand at x = -2, 0 and 2, exactly one width apart, so the row starts
                // without a gap. The height of 1.5 lets a test see that wrapping leaves y alone.
                t.setLocalPosition({-2.0f + kWidth * float(i), 1.5f});
                t.add<eng::Sprite>().setSize({kWidth, 1.0f});  // a sized sprite needs no picture file
                tiles.push_back(&t);
            }
            row = &r.add<ScrollTile>();
        };
        load();
        // Runs once the tiles exist with their positions and sizes; the first test expects
        // leftLimit to be the first tile's x and tileWidth the sprite's width.
        row->Setting();
    }
    float x(int i) const { return tiles[std::size_t(i)]->position().x; }
};

TEST_F(BackgroundRow, FirstTileAtTheLimitGoesBehindTheThirdBeforeAllMove) {
    EXPECT_EQ(row->leftLimit, -2.0f);
    EXPECT_EQ(row->tileWidth, kWidth);
    row->speed = 1.0f;
    app.step(0.02f);  // one fixed step: tile 0 sits on the limit and wraps first
    const float step = 1.0f * 0.02f;
    // Tile 0 goes from -2 to 2 + 2 = 4 and then moves with the others, ending at 3.98; the other
    // two end at -0.02 and 1.98. Moving before wrapping would give other positions.
    EXPECT_FLOAT_EQ(x(0), 2.0f + kWidth - step);
    EXPECT_FLOAT_EQ(x(1), 0.0f - step);
    EXPECT_FLOAT_EQ(x(2), 2.0f - step);
    EXPECT_FLOAT_EQ(tiles[0]->position().y, 1.5f);
}

TEST_F(BackgroundRow, RowNeverOpensAGapOverTenThousandSteps) {
    // A step is 3.7 * 0.02 = 0.074, which does not divide the width of 2 evenly, so tiles
    // overshoot the limit by varying amounts. Over 10000 steps the row travels about 740 units,
    // enough for rounding errors to add up.
    row->speed = 3.7f;
    for (int n = 0; n < 10000; ++n) {
        app.step(0.02f);
        std::vector<float> xs{x(0), x(1), x(2)};
        // Wrapping changes which tile is leftmost, so the gaps can only be measured between
        // neighbours after sorting.
        std::sort(xs.begin(), xs.end());
        for (int i = 0; i < 2; ++i)
            ASSERT_LE(xs[std::size_t(i) + 1] - xs[std::size_t(i)], kWidth + 1e-3f) << "gap after step " << n;
        // The row still covers the view: its left edge never leaves the limit by more than a step.
        ASSERT_LE(xs[0], row->leftLimit + 1e-3f + kWidth) << n;
        ASSERT_GE(xs[0], row->leftLimit - 3.7f * 0.02f - 1e-3f) << n;
    }
}

TEST_F(BackgroundRow, StoppedGameTimeStopsTheRow) {
    row->speed = 1.0f;
    app.setTimeScale(0.0f);
    const float before = x(1);
    frames(32);
    EXPECT_EQ(x(1), before);
}

TEST_F(BackgroundRow, RowWithoutTilesIsReportedAndStaysStill) {
    auto& empty = app.scene().spawn("Ground");
    auto& scroll = empty.add<ScrollTile>();
    scroll.speed = 2.0f;
    scroll.Setting();
    frames(4);
    // A count of exactly one also shows that the four frames after Setting() do not repeat the
    // warning.
    EXPECT_EQ(logs.count("warn ui: background row 'Ground' needs at least one child"), 1);
}

TEST_F(BackgroundRow, KeepAliveObjectSurvivesASceneReload) {
    auto& keeper = app.scene().spawn("Audio");
    keeper.add<Always>();
    // The handle is what gets checked after the reload, because the reference would dangle if the
    // object had been destroyed.
    auto handle = keeper.handle();
    app.scenes().load("UI");
    frames(1);
    EXPECT_TRUE(handle);
}

}  // namespace
