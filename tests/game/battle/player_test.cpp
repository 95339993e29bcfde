/*
 * Plays the started game a frame at a time and checks what it makes of a prepared state:
 * experience turned into levels, monsters coming into range, and the ways the character can die.
 * The tests write the database, the experience table or object positions directly, step, and then
 * read the result back. Level and range checks still run at time scale zero, which lets those
 * tests stop the fight around them. The death tests read die_Start and die_End apart: the first
 * marks a character going down, the second one that is gone.
 */
#include "game/battle/player.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/battle/lv_up_effect.h"
#include "game/battle/player_attack.h"
#include "game/battle/player_body.h"
#include "game/battle/player_exp.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

using game_test::GameRun;

// ---- Experience -----------------------------------------------------------------------------

struct ExpCase {
    const char* name;
    int lv;
    long long exp;
    int nextLv;
    long long nextExp;
};
void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.name; }
// Rows: level 5 asks 100, level 6 asks 300, level 99 asks 50; no row for level 7.
constexpr ExpCase kExp[] = {
    {"NotEnough", 5, 99, 5, 99},
    {"ExactlyEnough", 5, 100, 6, 0},
    {"CarryOver", 5, 150, 6, 50},
    // The carry may not reach the level just left: one short of it.
    {"CarryStopsOneShortOfTheLevelLeft", 5, 250, 6, 99},
    {"OneLevelAFrame", 6, 100000, 7, 299},
    {"NoRowStopsLevelling", 7, 100000, 7, 100000},
    {"Reaching100ClearsTheExperience", 99, 60, 100, 0},
    {"Level100Stays", 100, 500, 100, 500},
};

class Experience : public GameRun, public ::testing::WithParamInterface<ExpCase> {};

// At level 5, 250 pays 100 and leaves 150, but the carry is cut to 99, one below the price just
// paid. At level 6 the price is 300, so 100000 is cut to 299 and the rest is lost.
TEST_P(Experience, GivesAtMostOneLevelAFrame) {
    const auto& c = GetParam();
    startGame();
    stepFrames(1);
    // Level 100 has a row that 500 could pay, so Level100Stays shows the cap itself at work and
    // not a missing row.
    PlayerExp::Instance()->expDB = {{5, 100}, {6, 300}, {99, 50}, {100, 10}};
    app().setTimeScale(0.0f);  // no fight meanwhile
    db().stat_Lv = c.lv;
    db().stat_Exp = c.exp;
    stepFrames(1);
    EXPECT_EQ(db().stat_Lv, c.nextLv);
    EXPECT_EQ(db().stat_Exp, c.nextExp);
}
INSTANTIATE_TEST_SUITE_P(Table, Experience, ::testing::ValuesIn(kExp), test_support::CaseName());

TEST_F(GameRun, LevelUpRefillsSendsTheEventAndShowsTheRing) {
    startGame();
    stepFrames(1);
    app().setTimeScale(0.0f);
    // In the first frame 1000 pays 10 and the carry is cut to 9. In the second 9 pays 5 and leaves
    // 4.
    PlayerExp::Instance()->expDB = {{1, 10}, {2, 5}};
    db().stat_Exp = 1000;
    db().stat_Hp = 1;
    db().stat_Mp = 1;
    // Counted before the step, so the check holds whatever number of events the start of the game
    // has sent.
    const std::size_t events = analytics->named("level_up").size();
    stepFrames(1);
    EXPECT_EQ(db().stat_Lv, 2);
    EXPECT_EQ(db().stat_Hp, Status::Instance()->stat_HpMax);
    EXPECT_EQ(db().stat_Mp, Status::Instance()->stat_MpMax);
    ASSERT_EQ(analytics->named("level_up").size(), events + 1);
    EXPECT_EQ(test_support::ownParams(analytics->named("level_up").back()), "level_up level=2");
    EXPECT_EQ(db().stat_Exp, 9);
    EXPECT_EQ(player()->levelUps(), 1);
    EXPECT_NE(app().find<LvUpEffect>(), nullptr);

    stepFrames(1);  // the carried 9 pays the next row in the next frame, not in the same one
    EXPECT_EQ(db().stat_Lv, 3);
    EXPECT_EQ(db().stat_Exp, 4);
    EXPECT_EQ(test_support::ownParams(analytics->named("level_up").back()), "level_up level=3");

    relaunch();
    EXPECT_EQ(db().stat_Lv, 3) << "the check saves every frame";
}

// ---- Range ----------------------------------------------------------------------------------

TEST_F(GameRun, AMonsterAtTheRangeLineIsInRange) {
    startGame();
    stepFrames(1);
    app().setTimeScale(0.0f);  // nothing walks; positions are the test's
    PlayerAttack& attack = *player()->attack();
    auto place = [&](std::size_t i, float x) { monsters().child(i)->setPosition({x, 0.84f}); };
    // With the whole group parked at 3.0, child 4 alone decides the flag below.
    for (std::size_t i = 0; i < monsters().childCount(); ++i) place(i, 3.0f);

    stepFrames(1);
    EXPECT_FALSE(attack.distance);
    // The flag follows the positions at each step: 1.4 itself still counts, 1.41 no longer does.
    place(4, 1.4f);
    stepFrames(1);
    EXPECT_TRUE(attack.distance);
    place(4, 1.41f);
    stepFrames(1);
    EXPECT_FALSE(attack.distance);
    place(4, 0.0f);
    monsters().child(4)->setActive(false);  // off monsters do not count, wherever they stand
    stepFrames(1);
    EXPECT_FALSE(attack.distance);
}

// ---- Dying ----------------------------------------------------------------------------------

TEST_F(GameRun, DeathByHitPointsFadesOutThenEnds) {
    startGame();
    stepFrames(1);
    map()->changing = true;  // keep this stage: the reload would come before the fade ends
    Player& p = *player();
    p.DieHP0();
    EXPECT_TRUE(p.die_Start);
    EXPECT_FALSE(p.die_End);
    EXPECT_FALSE(p.attack()->enabled());
    EXPECT_FALSE(p.gameObject().get<eng::BoxCollider>()->enabled());
    p.DieHP0();  // a second blow in the same step changes nothing

    // The fade lasts 0.75 / speed = 1 s at the stage's move speed of 0.75.
    ASSERT_FLOAT_EQ(p.speed, 0.75f);
    // The two waits add up to 1.05 s, so the checks stand on either side of the 1 s end.
    stepSeconds(0.9f);
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_LT(p.gameObject().get<eng::Sprite>()->color().a, 0.2f);
    stepSeconds(0.15f);
    EXPECT_TRUE(p.die_End);
    EXPECT_FALSE(p.gameObject().activeSelf());
}

TEST_F(GameRun, DeathByHitPointsAtSpeedZeroStillEnds) {
    startGame();
    Status& s = pinStatus();
    // The fade time of 0.75 / speed has no finite value at speed 0, so the death must end without
    // waiting for it; two frames have to be enough.
    s.stat_MoveSpeed = 0.0f;
    stepFrames(1);
    map()->changing = true;
    player()->DieHP0();
    stepFrames(2);
    EXPECT_TRUE(player()->die_End);
}

TEST_F(GameRun, AMonsterTouchingTheCharacterKillsItByContact) {
    startGame();
    stepFrames(1);
    monsters().child(0)->setPosition({Player::kSpawnX + 0.2f, 0.84f});
    stepFrames(2);
    Player& p = *player();
    EXPECT_TRUE(p.die_Start);
    EXPECT_FALSE(p.die_End) << "a contact death stays on screen until the reload";
    EXPECT_FALSE(p.attack()->enabled());
    EXPECT_FALSE(p.body()->collisionState);
}

TEST_F(GameRun, ProjectilesDoNotTouchTheCharacter) {
    startGame();
    stepFrames(1);
    app().setTimeScale(0.0f);
    player()->attack()->distance = true;
    app().setTimeScale(1.0f);
    eng::GameObject& bullets = *map()->bullets();
    bullets.child(0)->setPosition(player()->gameObject().position());
    bullets.child(0)->setActive(true);
    // A monster's touch kills within two frames in the contact test, so three frames give a
    // bullet's contact time to show.
    stepFrames(3);
    EXPECT_FALSE(player()->die_Start);
}

TEST_F(GameRun, PushedPastTheDeathLineTheCharacterIsGone) {
    startGame();
    stepFrames(1);
    player()->gameObject().setPosition({-1.56f, Player::kSpawnY});
    // Crossing the line ends the character within one frame, with no fade in between.
    stepFrames(1);
    EXPECT_TRUE(player()->die_End);
    EXPECT_FALSE(player()->gameObject().activeSelf());
}

}  // namespace
