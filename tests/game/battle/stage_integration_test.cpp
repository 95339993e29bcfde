// Whole stages played headless and seeded: the road of a kill from the shot to the saved record.
#include <gtest/gtest.h>

#include "game/battle/battle_record.h"
#include "game/battle/monster_status.h"
#include "game/items/item.h"
#include "game/progression/quest.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

using game_test::GameRun;

long long unitsHeld() {
    long long n = 0;
    for (const auto& s : Item::Instance()->itemInfo) n += s->quantity;
    return n;
}

TEST_F(GameRun, ANewGamePlaysItsFirstStageFromSpawnToClear) {
    startGame();
    stepFrames(1);
    ASSERT_EQ(db().stage, 1);
    const long long heldBefore = unitsHeld();
    const long long savesBefore = counter->saves();

    // Stage 1 monsters cannot hurt (attack 0): every one of the ten falls to the shots.
    ASSERT_TRUE(stepUntil([&] { return map()->changing; }, 30.0f));
    const auto& record = app().service<BattleRecord>();
    EXPECT_EQ(record.kills, 10);
    EXPECT_EQ(record.deaths, 0);
    // Ten kills of 200 % of stage 1 = 20 experience, and the first level asks 35.
    EXPECT_EQ(db().stat_Lv, 1);
    EXPECT_EQ(db().stat_Exp, 20);
    EXPECT_GT(unitsHeld(), heldBefore) << "seeded drops landed in the inventory";
    EXPECT_GT(counter->saves(), savesBefore);

    // The stage rises at once, under the fade; the old stage stays until the screen is black.
    EXPECT_EQ(db().stage, 2);
    EXPECT_EQ(db().stageMax, 2);
    EXPECT_TRUE(fade().fading);
    EXPECT_EQ(Quest::Instance()->processed(), std::vector<int>{4});
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 1.0f));
    stepFrames(1);
    EXPECT_FALSE(map()->changing);
    EXPECT_EQ(monsters().child(0)->get<MonsterStatus>()->hpMax, int((2 * 2 / 5 + 30 * 2) * 0.125f));

    relaunch();
    EXPECT_EQ(db().stage, 2);
    EXPECT_EQ(db().stat_Exp, 20);
}

TEST_F(GameRun, TooStrongAStageKillsTheCharacterAndStepsBack) {
    startGame();
    db().stage = 30;  // monsters hit for about 45 against 10 hit points
    db().stageMax = 30;
    stepFrames(1);
    ASSERT_TRUE(stepUntil([&] { return map()->changing; }, 30.0f));
    EXPECT_TRUE(player()->die_Start);
    EXPECT_EQ(db().stage, 29);
    EXPECT_EQ(db().stageMax, 30);
    EXPECT_EQ(app().service<BattleRecord>().deaths, 1);
    EXPECT_EQ(db().stat_Hp, Status::Instance()->stat_HpMax);
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 1.0f));
    stepFrames(1);
    EXPECT_FALSE(player()->die_Start) << "the new stage brings a new character";
}

TEST_F(GameRun, ABossStageFieldsBossesAndClearsToTheNext) {
    startGame();
    db().stage = 50;
    db().stageMax = 50;
    Status& s = pinStatus();  // a character strong enough for the boss stage
    s.stat_Attack = 5000;
    s.stat_Defense = 1000;
    s.stat_HitRate = 1000;
    stepFrames(1);
    for (std::size_t i = 0; i < monsters().childCount(); ++i) {
        const auto& m = *monsters().child(i)->get<MonsterStatus>();
        EXPECT_EQ(m.type, MonsterStatus::kBoss);
        EXPECT_EQ(m.hp, 300);
    }
    ASSERT_TRUE(stepUntil([&] { return map()->changing; }, 30.0f));
    const auto& record = app().service<BattleRecord>();
    EXPECT_EQ(record.kills, 10);
    EXPECT_EQ(record.bossClears, 1);
    EXPECT_EQ(db().stage, 51);
    ASSERT_TRUE(stepUntil([&] { return fade().reloads() == 1; }, 1.0f));
    stepFrames(1);
    EXPECT_EQ(monsters().child(0)->get<MonsterStatus>()->type, MonsterStatus::kNormal);
}

// Two short games in process; the program-level test plays longer ones through the real settings file.
TEST_F(GameRun, TheSameSeedPlaysTheSameGame) {
    seed = 1;
    startGame();
    stepSeconds(15.0f);
    const GameSummary first = summary();
    EXPECT_GT(first.kills, 0);
    EXPECT_GT(first.saves, 0);

    memory = std::make_shared<eng::MemoryStore>();  // a fresh device, the same seed
    startGame();
    stepSeconds(15.0f);
    EXPECT_EQ(summary(), first) << FormatGameSummary(first) << "--\n" << FormatGameSummary(summary());
}

}  // namespace
