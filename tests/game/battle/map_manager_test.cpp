/*
 * Checks the stage manager in two ways: its static formulas are called directly with tables of
 * stages, and the running game is stepped to see the results arrive in the objects that move. The
 * running tests start the game, write the stage, stats or a flag, and then step a frame so that
 * the manager reads them. Stage ends are forced by switching monsters off or raising a death flag;
 * from then on the changing flag holds until the fade has reloaded the stage. relaunch() shows
 * what was stored rather than only held in memory.
 */
#include "game/battle/map_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/random/random.h"
#include "game/battle/battle_record.h"
#include "game/battle/bullet.h"
#include "game/battle/dungeon.h"
#include "game/battle/monster_status.h"
#include "game/battle/player_attack.h"
#include "game/progression/quest.h"
#include "game/ui/scroll_tile.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

using game_test::GameRun;

// ---- The rules on their own -----------------------------------------------------------------

struct ThemeCase {
    const char* name;
    int stage;
    bool dungeon;
    int theme;
};
// GoogleTest finds this by argument lookup, so a failing case prints its name instead of the
// struct's raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }
constexpr ThemeCase kThemes[] = {
    {"Stage7", 7, false, 0},
    {"Stage58", 58, false, 5},
    {"Stage1234", 1234, false, 3},
    {"Stage10000", 10000, false, 0},
    {"Stage99", 99, false, 9},
    {"DungeonOnStage7", 7, true, 99},
    {"DungeonOnStage1234", 1234, true, 99},
};
class Theme : public ::testing::TestWithParam<ThemeCase> {};
// The theme is the tens digit alone, so hundreds and above must drop out: 1234 gives 3 and 10000
// gives 0. The dungeon flag wins over the stage.
TEST_P(Theme, IsTheTensDigitOrNinetyNineInADungeon) {
    const auto& c = GetParam();
    EXPECT_EQ(MapManager::ThemeOf(c.stage, c.dungeon), c.theme);
}
INSTANTIATE_TEST_SUITE_P(Table, Theme, ::testing::ValuesIn(kThemes), test_support::CaseName());

// The slow is the square of the stage minus 999, and 0 below that: stage 1010 gives 11 x 11 = 121
// and stage 10000 gives 9001 x 9001 = 81,018,001. Without the lower bound, stage 1 would get a
// large positive slow from squaring a negative number.
TEST(StageSlow, StartsAtStageThousandAndNeverOverflows) {
    EXPECT_EQ(MapManager::StageSlowOf(1), 0);
    EXPECT_EQ(MapManager::StageSlowOf(999), 0);
    EXPECT_EQ(MapManager::StageSlowOf(1000), 1);
    EXPECT_EQ(MapManager::StageSlowOf(1010), 121);
    EXPECT_EQ(MapManager::StageSlowOf(10000), 81018001);
    // A record from outside the stage range must not wrap the square into a negative slow.
    EXPECT_EQ(MapManager::StageSlowOf(INT_MAX), INT_MAX);
}

// ---- Slow factor and speeds of the running stage --------------------------------------------

struct SlowCase {
    const char* name;
    int stage;
    // Taken off the stage slow point for point; a surplus gives no bonus, so 500 against a slow of
    // 121 still ends at a factor of 1.
    int resist;
    // One minus a hundredth of the slow left after resist, held between 0.5 and 1. Stage 1006
    // gives 1 - 49/100 = 0.51, stage 1007 would give 0.36 and is held at 0.5, and stage 1008 with
    // resist 51 leaves 81 - 51 = 30 and gives 0.7.
    float factor;
};
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }
constexpr SlowCase kSlows[] = {
    {"Stage999", 999, 0, 1.0f},
    {"Stage1000", 1000, 0, 0.99f},
    {"Stage1001", 1001, 0, 0.96f},
    {"Stage1002", 1002, 0, 0.91f},
    {"Stage1003", 1003, 0, 0.84f},
    {"Stage1004", 1004, 0, 0.75f},
    {"Stage1005", 1005, 0, 0.64f},
    {"Stage1006", 1006, 0, 0.51f},
    {"Stage1007", 1007, 0, 0.5f},
    {"Stage1008", 1008, 0, 0.5f},
    {"Stage1009", 1009, 0, 0.5f},
    {"Stage1010", 1010, 0, 0.5f},
    {"Stage1008Resist51", 1008, 51, 0.7f},
    {"Stage1010Resist121", 1010, 121, 1.0f},
    {"Stage1010Resist500", 1010, 500, 1.0f},
    {"Stage1005Resist36", 1005, 36, 1.0f},
    {"Stage1010Resist20", 1010, 20, 0.5f},  // gap 101 of 121: p 83.5, r below 50
};

class SlowAndSpeeds : public GameRun, public ::testing::WithParamInterface<SlowCase> {};

// All three speed stats stand at 100, so only the factor varies. At 0.5 the walk is 0.375 and the
// bullet 0.75, but attackSpeed is the time between shots, so the factor divides it and the
// interval grows to 0.66.
TEST_P(SlowAndSpeeds, FollowTheStageSlowAndReachEverythingThatMoves) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(MapManager::SlowFactor(MapManager::StageSlowOf(c.stage), c.resist), c.factor);

    startGame();
    Status& s = pinStatus();
    s.stat_SlowResist = c.resist;
    s.stat_MoveSpeed = 100.0f;
    s.stat_AttackSpeed = 100.0f;
    s.stat_BulletSpeed = 100.0f;
    db().stage = c.stage;
    // The manager works out the speeds and hands them on in this frame, so the stage and the stats
    // must be written before it.
    stepFrames(1);

    MapManager& m = *map();
    EXPECT_EQ(m.stageSlow, MapManager::StageSlowOf(c.stage));
    EXPECT_FLOAT_EQ(m.moveSpeed, c.factor * 0.75f);
    EXPECT_FLOAT_EQ(m.attackSpeed, 0.33f / c.factor);
    EXPECT_FLOAT_EQ(m.bulletSpeed, c.factor * 1.5f);
    EXPECT_EQ(m.player->speed, m.moveSpeed);
    EXPECT_EQ(m.player->attackSpeed, m.attackSpeed);
    EXPECT_EQ(m.sky->speed, m.moveSpeed / 3.0f);
    EXPECT_EQ(m.background->speed, m.moveSpeed * 0.5f);
    EXPECT_EQ(m.tile->speed, m.moveSpeed);
    // Slot 9 and pooled bullet 29 sit well down their lists, so passing the speed to the first
    // member alone would fail here.
    EXPECT_EQ(monsters().child(9)->get<MonsterStatus>()->speed, m.moveSpeed);
    EXPECT_EQ(m.bullets()->child(29)->get<Bullet>()->speed, m.bulletSpeed);  // also members not in use
}
INSTANTIATE_TEST_SUITE_P(Table, SlowAndSpeeds, ::testing::ValuesIn(kSlows), test_support::CaseName());

// Two seconds have room for about six shots at the 0.33 s interval of a stat of 100, so a count of
// 0 shows that a zero stat gives an endless interval and not a zero one.
TEST_F(GameRun, ZeroAttackSpeedStatNeverStopsTheFrame) {
    startGame();
    Status& s = pinStatus();
    s.stat_AttackSpeed = 0.0f;
    s.stat_MoveSpeed = 0.0f;
    stepSeconds(2.0f);  // an endless interval and a zero speed: the frames still come
    EXPECT_FALSE(map()->changing);
    EXPECT_EQ(player()->attack()->shots(), 0);
}

// ---- Stage set-up ---------------------------------------------------------------------------

TEST_F(GameRun, StageSetUpPicksTheThemeAndTurnsTheStageOn) {
    startGame();
    // Must come before the first frame, which picks the theme: 58 gives 5, while the stage 1 of a
    // new game would give 0.
    db().stage = 58;
    stepFrames(1);
    EXPECT_EQ(map()->sky->sprite, "Map/Sky_5");
    EXPECT_EQ(map()->background->sprite, "Map/Background_5");
    EXPECT_EQ(map()->tile->sprite, "Map/Tile_5");
    EXPECT_TRUE(player()->gameObject().activeSelf());
    for (std::size_t i = 0; i < monsters().childCount(); ++i) EXPECT_TRUE(monsters().child(i)->activeSelf()) << i;
    EXPECT_EQ(&app().scene(), app().scenes().find("Map"));  // objects made later land on the stage
}

// Loading clamps the stage (the data layer's tests cover that); the stage math must still hold up
// when a stage far outside the range is set directly.
TEST_F(GameRun, AHugeStageNeverWrapsTheStageSlow) {
    // 20000 lies past the last stage, yet its slow of 19001 squared = 361,038,001 still fits an
    // int; INT_MAX is the value whose square does not.
    for (int stored : {20000, INT_MAX}) {
        startGame();
        db().stage = stored;
        stepFrames(1);
        EXPECT_GE(map()->stageSlow, 0) << stored;
    }
}

// ---- Stage ends -----------------------------------------------------------------------------

void clearAllMonsters(eng::GameObject& monsters) {
    // Switched off, not destroyed: a stage is cleared when it has monsters and none is active,
    // while an emptied group does not clear.
    for (std::size_t i = 0; i < monsters.childCount(); ++i) monsters.child(i)->setActive(false);
}

// A jump of 30 percent succeeds for rolls up to 30 x 100,000 = 3,000,000 and adds a second stage,
// so 20 becomes 22. The result is cut to 10000, so a jump from 9999 does not reach 10001.
struct ClearCase {
    const char* name;
    int stage;
    int stageMax;
    int jump;    // stat_StageJump
    float roll;  // the draw of 1 .. 10,000,000; unused without a jump stat
    int next;
    int nextMax;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
constexpr ClearCase kClears[] = {
    {"NextStage", 20, 20, 0, 0.0f, 21, 21},
    {"FurthestStageNeverFalls", 20, 40, 0, 0.0f, 21, 40},
    {"RollAtTheChanceJumpsAStage", 20, 20, 30, 3000000.0f, 22, 22},
    {"RollJustPastTheChanceIsOneStage", 20, 20, 30, 3000001.0f, 21, 21},
    {"HundredPercentAlwaysJumps", 20, 20, 100, 10000000.0f, 22, 22},
    {"JumpFrom9999EndsAtTheLastStage", 9999, 9999, 100, 1.0f, 10000, 10000},
    {"ClearOfTheLastStageKeepsIt", 10000, 10000, 0, 0.0f, 10000, 10000},
};

class StageClear : public GameRun, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(StageClear, RaisesTheStageRefillsCountsTheQuestAndSaves) {
    const auto& c = GetParam();
    startGame();
    db().stage = c.stage;
    db().stageMax = c.stageMax;
    Status& s = pinStatus();
    s.stat_StageJump = c.jump;
    stepFrames(1);
    // Drained so that the full values checked below can come only from the refill at the clear.
    db().stat_Hp = 1;
    db().stat_Mp = 0;

    eng::ScriptedRandom rolls;
    if (c.jump != 0) rolls.pushFloat(c.roll);
    // Installed after the set-up frame, so the script serves the clearing frame alone. It is a
    // local passed by address and has to be detached before it goes out of scope.
    app().setRandom(&rolls);
    clearAllMonsters(monsters());
    stepFrames(1);
    app().setRandom(nullptr);

    EXPECT_EQ(db().stage, c.next);
    EXPECT_EQ(db().stageMax, c.nextMax);
    EXPECT_EQ(rolls.floatsLeft(), 0u) << "no draw without a jump stat, one with it";
    EXPECT_EQ(db().stat_Hp, s.stat_HpMax);
    EXPECT_EQ(db().stat_Mp, s.stat_MpMax);
    EXPECT_EQ(Quest::Instance()->processed(), std::vector<int>{4});
    EXPECT_TRUE(map()->changing);
    EXPECT_TRUE(fade().fading);

    relaunch();  // the new stage was saved, not only set
    EXPECT_EQ(db().stage, c.next);
    EXPECT_EQ(db().stageMax, c.nextMax);
}
INSTANTIATE_TEST_SUITE_P(Table, StageClear, ::testing::ValuesIn(kClears), test_support::CaseName());

// The monsters stay off while the fade runs, so without the changing flag each frame would count
// as another clear and raise the stage again.
TEST_F(GameRun, TheFadeHoldsTheEndCheckAndTheNewSceneStartsUnmarked) {
    startGame();
    db().stage = 20;
    stepFrames(1);
    clearAllMonsters(monsters());
    stepFrames(1);
    ASSERT_EQ(db().stage, 21);
    // Everything stays off during the fade to black: still exactly one clear.
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 2.0f));
    stepFrames(1);
    EXPECT_EQ(db().stage, 21);
    EXPECT_EQ(Quest::Instance()->processed().size(), 1u);
    EXPECT_FALSE(map()->changing);
    EXPECT_EQ(app().service<BattleRecord>().clears, 1);
}

// The refill has to come before the save; in the other order a relaunch would start with 0 health.
TEST_F(GameRun, DeathStepsBackAndTheStoredRecordKeepsTheRefill) {
    startGame();
    db().stage = 1;
    stepFrames(1);
    db().stat_Hp = 0;
    player()->die_Start = true;
    stepFrames(1);
    EXPECT_EQ(db().stage, 1) << "death on stage 1 keeps stage 1";
    EXPECT_TRUE(map()->changing);
    EXPECT_EQ(app().service<BattleRecord>().deaths, 1);
    const int hpMax = Status::Instance()->stat_HpMax;
    EXPECT_EQ(db().stat_Hp, hpMax);

    relaunch();  // quit during the fade: the next start reads the stored record
    EXPECT_EQ(db().stat_Hp, hpMax);
    EXPECT_EQ(db().stage, 1);
}

// Each flag alone counts as a death. The test leaves it raised for three frames, so acting on
// every frame would end at 37 instead of 39.
TEST_F(GameRun, DeathByEitherFlagLowersTheStageOnce) {
    for (bool end : {false, true}) {
        startGame();
        db().stage = 40;
        stepFrames(1);
        (end ? player()->die_End : player()->die_Start) = true;
        stepFrames(3);
        EXPECT_EQ(db().stage, 39) << (end ? "die_End" : "die_Start");
    }
}

TEST_F(GameRun, AStageWithoutMonstersNeverClears) {
    startGame();
    stepFrames(1);
    // Counting upwards relies on destroy() not shrinking the child list at once; otherwise every
    // second monster would be skipped and the count below would not be 0.
    for (std::size_t i = 0; i < monsters().childCount(); ++i) monsters().child(i)->destroy();
    stepSeconds(1.0f);
    EXPECT_EQ(monsters().childCount(), 0u);
    EXPECT_FALSE(map()->changing);
    EXPECT_EQ(db().stage, 1);
}

// Raises dungeon_Enter before the first frame; the manager takes the request in that frame, lowers
// it and sets dungeon_Start for the run. The saved stage 77 differs from the dungeon's 30, so a
// mix-up of the two would show.
class DungeonRun : public GameRun {
protected:
    Dungeon* dungeon = nullptr;
    void enter() {
        startGame();
        db().stage = 77;
        dungeon = Dungeon::Instance();
        dungeon->dungeon_Enter = true;
        dungeon->dungeonNow = DungeonTable(30, 3000000, 3);
        stepFrames(1);
    }
};

TEST_F(DungeonRun, StartsWithOneMonsterOnTheDungeonTheme) {
    enter();
    EXPECT_FALSE(dungeon->dungeon_Enter);
    EXPECT_TRUE(dungeon->dungeon_Start);
    EXPECT_EQ(map()->sky->sprite, "Map/Sky_99");
    EXPECT_TRUE(monsters().child(0)->activeSelf());
    for (std::size_t i = 1; i < monsters().childCount(); ++i) EXPECT_FALSE(monsters().child(i)->activeSelf()) << i;
}

// dungeon_Start has to fall before the reloaded scene picks its theme, or the sky would stay at 99
// instead of the 7 of stage 77. The clear reports quest 3, where an ordinary stage reports 4.
TEST_F(DungeonRun, ClearLeavesTheDungeonWithoutChangingTheStage) {
    enter();
    db().stat_Hp = 2;
    monsters().child(0)->setActive(false);
    stepFrames(1);
    EXPECT_TRUE(map()->changing);
    EXPECT_EQ(Quest::Instance()->processed(), std::vector<int>{3});
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 2.0f));
    stepFrames(1);
    EXPECT_FALSE(dungeon->dungeon_Start) << "the reloaded stage is the ordinary one";
    EXPECT_EQ(db().stage, 77);
    EXPECT_EQ(map()->sky->sprite, "Map/Sky_7");

    const int hpMax = Status::Instance()->stat_HpMax;
    relaunch();
    EXPECT_EQ(db().stat_Hp, hpMax) << "the dungeon end saved the refill";
}

// An ordinary death would lower 77 to 76; here only the refill and the death count apply, and no
// quest is reported.
TEST_F(DungeonRun, DeathLeavesTheDungeonWithoutChangingTheStage) {
    enter();
    db().stat_Hp = 0;
    player()->die_Start = true;
    stepFrames(1);
    EXPECT_TRUE(map()->changing);
    EXPECT_EQ(db().stat_Hp, Status::Instance()->stat_HpMax);
    EXPECT_TRUE(Quest::Instance()->processed().empty());
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 2.0f));
    EXPECT_FALSE(dungeon->dungeon_Start);
    EXPECT_EQ(db().stage, 77);
    EXPECT_EQ(app().service<BattleRecord>().deaths, 1);
}

}  // namespace
