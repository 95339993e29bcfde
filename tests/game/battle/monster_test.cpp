/*
 * Checks how a monster builds its numbers and picture from the stage, and what a single kill sets
 * off. The stat tests use a bare MonsterStatus, while the others need a scene. There the stage or
 * dungeon is set first and the monster spawned afterwards, since it sets itself up in the frame
 * after it is switched on. Kills come from calling Die() directly, without hits or damage, and the
 * results are read from the saved data, the item store and the object pools.
 */
#include "game/battle/monster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "tests/game/battle/monster_test_scene.h"
#include "tests/support/case_names.h"

namespace {

using battle_test::MonsterScene;

struct StatsCase {
    const char* name;
    int stage;
    bool dungeon;
    // A type of 1 marks a boss: stages ending in 50 or 00, and the dungeon rows. Attack fits the
    // stage squared over 20, times 1.2 on a boss stage: 49 gives 120, and 50 gives 125 x 1.2 =
    // 150. The fraction is cut last, so dungeon 4 doubles 0.8 to 1.6 and ends at 1, where cutting
    // first would give 0.
    int type, hp, attack, ignoreDef, stageForce;
};
void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }
// Worked in binary32 in the written order: at stage 6,413 the square no longer fits a float's
// mantissa, and at 999 and 1,010 the divisions by 5 and 20 round before the multiplier.
const StatsCase kStats[] = {
    {"Stage1", 1, false, 0, 3, 0, 0, 0},
    {"Stage10", 10, false, 0, 40, 5, 0, 0},
    {"Stage49", 49, false, 0, 243, 120, 0, 0},
    {"Stage50", 50, false, 1, 300, 150, 0, 0},
    {"Stage100", 100, false, 1, 750, 600, 0, 0},
    {"Stage999", 999, false, 0, 28696, 49900, 2000, 0},
    {"Stage1000", 1000, false, 1, 34500, 60000, 2424, 0},
    {"Stage1010", 1010, false, 0, 29290, 51005, 2226, 6},
    {"Stage6413", 6413, false, 0, 1052213, 2056328, 1575849, 1465569},
    {"Stage10000", 10000, false, 1, 3045000, 6000000, 5079504, 4861080},
    // Dungeons: twice as strong, except on a boss stage, where the boss multiplier wins.
    {"Dungeon4", 4, true, 1, 30, 1, 0, 0},
    {"Dungeon30", 30, true, 1, 270, 90, 0, 0},
    {"Dungeon100", 100, true, 1, 750, 600, 0, 0},
};

class MonsterStats : public ::testing::TestWithParam<StatsCase> {};
// Defense and hit rate share the attack number, and a fresh monster stands at full health, so hp
// and hpMax must agree.
TEST_P(MonsterStats, Table) {
    const auto& c = GetParam();
    MonsterStatus m;
    m.SetStats(c.stage, c.dungeon);
    EXPECT_EQ(m.type, c.type);
    EXPECT_EQ(m.hp, c.hp);
    EXPECT_EQ(m.hpMax, c.hp);
    EXPECT_EQ(m.attack, c.attack);
    EXPECT_EQ(m.defense, c.attack);
    EXPECT_EQ(m.hitRate, c.attack);
    EXPECT_EQ(m.ignoreDef, c.ignoreDef);
    EXPECT_EQ(m.stageForce_1, c.stageForce);
}
INSTANTIATE_TEST_SUITE_P(Table, MonsterStats, ::testing::ValuesIn(kStats), test_support::CaseName());

// The type is still worked out for a stage of 0 or less, but the other numbers stay as stage 10
// left them: 40 health and 5 attack.
TEST(MonsterStatsEdge, AStageOfZeroOrLessKeepsThePreviousNumbers) {
    MonsterStatus m;
    m.SetStats(10, false);
    m.SetStats(0, false);
    EXPECT_EQ(m.type, 1) << "0 ends in 00";
    EXPECT_EQ(m.hp, 40);
    m.SetStats(-7, false);
    EXPECT_EQ(m.type, 0);
    EXPECT_EQ(m.attack, 5);
}

class MonsterPictures : public MonsterScene {};

TEST_F(MonsterPictures, CycleThroughTheShippedPictures) {
    startBattle();
    const int n = app.service<eng::Assets>().countUnder("Monster");
    // At least two pictures are needed, since the check on Monster_1 below has no meaning with
    // one.
    ASSERT_GT(n, 1) << "the build ships monster pictures";
    MonsterStatus m;
    // The picture number is the stage minus one, wrapped at n: stage n gives n - 1, n + 1 gives 0,
    // and 2n + 2 gives 1.
    m.Setting(n, false);
    EXPECT_EQ(m.sprite, "Monster/Monster_" + std::to_string(n - 1));
    m.Setting(n + 1, false);
    EXPECT_EQ(m.sprite, "Monster/Monster_0") << "past the last picture the first comes again";
    m.Setting(2 * n + 2, false);
    EXPECT_EQ(m.sprite, "Monster/Monster_1");
    // Stage 0 makes -1, and the remainder of a negative number is negative in C++, so it has to be
    // wrapped up to n - 1.
    m.Setting(0, false);
    EXPECT_EQ(m.sprite, "Monster/Monster_" + std::to_string(n - 1)) << "never a negative picture number";
}

class Monsters : public MonsterScene {};

TEST_F(Monsters, PlaceThemselvesBySlotAndBuildTheStageStats) {
    // One more than the ten placed slots, and set before startBattle(), which builds the pool at
    // this size.
    monsterCount = 11;
    startBattle();
    db->stage = 49;
    monsters->child(10)->setPosition({7.0f, 0.0f});
    for (int i = 0; i < 11; ++i) monsters->child(i)->setActive(true);
    app.step();
    // Slots stand 0.4 apart from 1.6 on, so slot 9 is at 5.2.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(monsters->child(i)->position().x, 1.6f + 0.4f * i) << "slot " << i;
        EXPECT_FLOAT_EQ(monsters->child(i)->position().y, 0.84f);
    }
    EXPECT_FLOAT_EQ(monsters->child(10)->position().x, 7.0f) << "a slot beyond ten keeps its place";
    EXPECT_EQ(stats(0).hp, 243);
    EXPECT_EQ(monsters->child(0)->get<eng::Sprite>()->picture(), stats(0).sprite);
}

TEST_F(Monsters, InADungeonRunUseTheDungeonStage) {
    startBattle();
    db->stage = 7;
    dungeon->dungeon_Start = true;
    dungeon->dungeonNow = DungeonTable(30, 3000003, 3);
    // Spawned after the dungeon is set, because set-up reads it then. Stage 7 would give type 0,
    // while 270 health is the number for dungeon 30.
    spawn(0);
    EXPECT_EQ(stats(0).type, 1);
    EXPECT_EQ(stats(0).hp, 270);
}

TEST_F(Monsters, WalkLeftAtTheStageSpeedAndLeavePastTheLine) {
    startBattle();
    Monster& m = spawn(0);
    stats(0).speed = 1.0f;
    const float x0 = m.gameObject().position().x;
    app.step();  // 0.125 s: the speed is copied, then six fixed steps of 0.02 s walk
    app.step();
    EXPECT_LT(m.gameObject().position().x, x0);
    const long long expBefore = db->stat_Exp;
    // Put past the left line so that one step is enough to switch it off; only Die() pays, so
    // leaving this way must not touch the experience.
    m.gameObject().setPosition({-1.76f, 0.84f});
    app.step();
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(db->stat_Exp, expBefore) << "walking off gives nothing";
}

TEST_F(Monsters, DeathPaysExperienceRollsDropsSavesAndSwitchesOff) {
    dropRows = {DropTable(3000000, 1, 100.0f)};
    startBattle();
    db->stage = 10;
    Monster& m = spawn(0);
    // The burst takes over this speed at death, which is checked below.
    stats(0).speed = 0.5f;
    const std::size_t saves = store->saveCount();
    rolls.pushFloat(10000000.0f);  // the row drops: 100 % x 250 % at the top roll
    rolls.pushFloat(10000000.0f);  // no double
    m.Die();
    // A new game's experience rate is 200 %: 200 / 100 x stage 10.
    EXPECT_EQ(db->stat_Exp, 20);
    ASSERT_NE(item->Find(3000000), nullptr);
    EXPECT_EQ(item->Find(3000000)->quantity, 1);
    EXPECT_GT(store->saveCount(), saves);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_TRUE(m.dead());

    // The death burst: at the monster, with its picture, drifting with the ground.
    eng::GameObject& burst = *particles->child(0);
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_EQ(burst.position(), m.gameObject().position());
    EXPECT_EQ(burst.get<MonsterMove>()->speed, 0.5f);
    EXPECT_EQ(burst.get<eng::Sprite>()->picture(), stats(0).sprite);
    EXPECT_EQ(busy(pickups), 1);
}

// The second call must return before paying; otherwise the experience would be 40 and a second
// burst would be in use.
TEST_F(Monsters, DyingTwiceInOneStepPaysOnce) {
    startBattle();
    db->stage = 10;
    Monster& m = spawn(0);
    m.Die();
    m.Die();
    EXPECT_EQ(db->stat_Exp, 20);
    EXPECT_EQ(busy(particles), 1);
}

// No experience is added at level 100, but that must not end the kill early: the drop and the save
// come all the same.
TEST_F(Monsters, AtLevelOneHundredAKillStillDropsAndSaves) {
    dropRows = {DropTable(3000000, 1, 100.0f)};
    startBattle();
    db->stat_Lv = 100;
    db->stat_Exp = 0;
    Monster& m = spawn(0);
    const std::size_t saves = store->saveCount();
    m.Die();
    EXPECT_EQ(db->stat_Exp, 0);
    EXPECT_NE(item->Find(3000000), nullptr);
    EXPECT_GT(store->saveCount(), saves);
}

TEST_F(Monsters, ADungeonKillPaysTheRewardAndATicketButNoExperience) {
    // This row would drop for certain on an ordinary stage, so its absence below shows that the
    // dungeon kill skipped the stage drops.
    dropRows = {DropTable(3000000, 1, 100.0f)};
    startBattle();
    dungeon->dungeon_Start = true;
    dungeon->dungeonNow = DungeonTable(30, 3000003, 3);
    const int tickets = db->ticket;
    Monster& m = spawn(0);
    rolls.pushFloat(10000000.0f);  // no double reward
    m.Die();
    EXPECT_EQ(db->stat_Exp, 0);
    EXPECT_EQ(db->ticket, tickets + 1);
    ASSERT_NE(item->Find(3000003), nullptr);
    EXPECT_EQ(item->Find(3000003)->quantity, 3);
    EXPECT_EQ(item->Find(3000000), nullptr) << "no stage drops in a dungeon";
}

TEST_F(Monsters, WithEveryParticleBusyTheDeathStillCounts) {
    particleCount = 1;
    startBattle();
    db->stage = 10;
    // The only particle is taken beforehand, so the kill finds none and must go on without a
    // burst.
    particles->child(0)->setActive(true);
    Monster& m = spawn(0);
    m.Die();
    EXPECT_EQ(db->stat_Exp, 20);
    EXPECT_FALSE(m.gameObject().activeSelf());
}

}  // namespace
