/*
 * Tests the character's shooting on two levels. The first half drives one shooter in a bare scene:
 * a test sets the range flag and the interval by hand, steps frames and counts shots, with pooled
 * bullets switched on and off instead of made and destroyed. The second half starts the whole game
 * and places bullets, monsters and equipment itself, to check what a bullet shows and what its
 * contacts do.
 */
#include "game/battle/player_attack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite.h"
#include "game/battle/battle_record.h"
#include "game/battle/bullet.h"
#include "game/battle/game_object_pool.h"
#include "game/battle/monster.h"
#include "game/battle/monster_status.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

// A shooter alone, with small pools: frames of 1/64 s, so an interval of 0.25 s is 16 frames.
class Shooting : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so 16 frames add up to 0.25 with no rounding and a shot falls on a
    // definite frame.
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    PlayerAttack* attack = nullptr;
    eng::GameObject* bullets = nullptr;
    eng::GameObject* effects = nullptr;

    static eng::Template bulletTemplate() {
        return {"Bullet", [](eng::GameObject& o) {
                    o.add<eng::Sprite>();
                    o.add<eng::RigidBody>(eng::BodyType::Kinematic);
                    o.add<eng::BoxCollider>(eng::BoxCollider::Settings{.size = {0.1f, 0.1f}, .trigger = true});
                    o.add<Bullet>().baseSprite = "Effect/Bullet";
                }};
    }
    void SetUp() override {
        app.scenes().registerBuilder("Map", [this](eng::Scene& s) {
            // Fill makes both bullets up front, so a test can use child 0 before anything is shot.
            auto& b = s.spawn("Bullets").add<GameObjectPool>(bulletTemplate(), 2);
            b.Fill();
            bullets = &b.gameObject();
            effects = &s.spawn("Effects");
            effects->addChild("Effect").setActive(false);  // switched on by a shot, off again by the test
            auto& shooter = s.spawn("Shooter");
            shooter.setPosition({-0.8f, 0.83f});
            attack = &shooter.add<PlayerAttack>();
            // The seconds between two shots, not a rate: a smaller value shoots faster.
            attack->speed = 0.25f;
        });
        app.scenes().load("Map");
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            app.step();
            // The effect child has no component that would switch it off, so the fixture frees it
            // for the next shot.
            effects->child(0)->setActive(false);
        }
    }
};

TEST_F(Shooting, ShootsOnceAnIntervalWhileAMonsterIsInRange) {
    attack->distance = false;
    stepFrames(10);
    EXPECT_EQ(attack->shots(), 0);
    attack->distance = true;
    stepFrames(1);
    EXPECT_EQ(attack->shots(), 1) << "the first shot comes in the frame the monster is in range";
    // Shots fall on frames 1 and 17 counted from the monster's arrival; the 15 frames between stay
    // quiet.
    stepFrames(15);
    EXPECT_EQ(attack->shots(), 1);
    stepFrames(1);
    EXPECT_EQ(attack->shots(), 2);
    const eng::GameObject& shot = *bullets->child(0);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_FLOAT_EQ(shot.position().x, -0.6f);
}

TEST_F(Shooting, AFullPoolStillShootsWithoutAProjectileAndNeverGrows) {
    attack->distance = true;  // the projectiles have speed 0: they stay in use
    // 49 frames hold shots on frames 1, 17, 33 and 49. Two take the bullets, the other two count
    // without one.
    stepFrames(16 * 3 + 1);
    EXPECT_EQ(attack->shots(), 4);
    EXPECT_EQ(bullets->childCount(), 2u);
    EXPECT_EQ(GameObjectPool::Busy(bullets), 2);
}

TEST_F(Shooting, SwitchingOffStopsTheRoutineAndOnShootsAtOnce) {
    attack->distance = true;
    stepFrames(1);
    attack->setEnabled(false);
    stepFrames(40);
    EXPECT_EQ(attack->shots(), 1);
    attack->setEnabled(true);
    // No frame has run since the switch: enabling itself fires.
    EXPECT_EQ(attack->shots(), 2);
}

struct IntervalCase {
    const char* name;
    float speed;
};
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
class BrokenInterval : public Shooting, public ::testing::WithParamInterface<IntervalCase> {};
TEST_P(BrokenInterval, NeverShootsAndNeverHangs) {
    attack->speed = GetParam().speed;
    attack->distance = true;
    stepFrames(20);
    EXPECT_EQ(attack->shots(), 0);
    attack->speed = 0.25f;  // the routine is still there and picks a good interval up
    // One frame is enough because the routine keeps looking at the interval; had it started a wait
    // on infinity, that wait would never end.
    stepFrames(1);
    EXPECT_EQ(attack->shots(), 1);
}
// Infinity and NaN need cases of their own: infinity passes a test for above zero, and NaN makes a
// test for zero or less come out false.
INSTANTIATE_TEST_SUITE_P(Values, BrokenInterval,
                         ::testing::Values(IntervalCase{"Zero", 0.0f}, IntervalCase{"Negative", -1.0f},
                                           IntervalCase{"Infinity", std::numeric_limits<float>::infinity()},
                                           IntervalCase{"Nan", std::numeric_limits<float>::quiet_NaN()}),
                         test_support::CaseName());

TEST_F(Shooting, AProjectilePastTheLineCannotHitAndFadesOut) {
    eng::GameObject& shot = *bullets->child(0);
    shot.setPosition({1.1f, 0.83f});
    shot.get<Bullet>()->speed = 1.5f;
    shot.setActive(true);
    stepFrames(8);  // 0.125 s at 1.5: past x 1.2
    EXPECT_TRUE(shot.get<Bullet>()->fading);
    EXPECT_FALSE(shot.get<eng::BoxCollider>()->enabled());
    EXPECT_TRUE(shot.activeSelf());
    // The line was crossed in the fifth frame, so the 13 frames of the fade fit in what is left of
    // the first 8 plus these 14.
    stepFrames(14);  // the fade lasts 0.3 / 1.5 = 0.2 s
    EXPECT_FALSE(shot.activeSelf());

    shot.setPosition({0.0f, 0.83f});
    shot.setActive(true);  // back in use: fresh collider, opaque, not fading
    EXPECT_FALSE(shot.get<Bullet>()->fading);
    EXPECT_TRUE(shot.get<eng::BoxCollider>()->enabled());
    EXPECT_EQ(shot.get<eng::Sprite>()->color().a, 1.0f);
}

// ---- Projectiles in the running game --------------------------------------------------------

using game_test::GameRun;

TEST_F(GameRun, TheProjectileShowsTheFirstWeaponOrTheDefault) {
    startGame();
    stepFrames(1);
    EXPECT_EQ(Bullet::WeaponSprite(Database::Instance(), "Effect/Bullet"), "Effect/Bullet");
    db().equipmentInfo.push_back(std::make_shared<ItemInfo>(1010000, 1));  // not a weapon
    db().equipmentInfo.push_back(std::make_shared<ItemInfo>(1000001, 1));
    db().equipmentInfo.push_back(std::make_shared<ItemInfo>(1000002, 1));
    EXPECT_EQ(Bullet::WeaponSprite(Database::Instance(), "Effect/Bullet"), "Item/1000001");
    // A weapon whose row is gone (a table change since the save) shows the default.
    db().equipmentInfo[1]->itemDB = nullptr;
    // 1000002 is still equipped, but the search stops at the first weapon and does not go on to
    // it.
    EXPECT_EQ(Bullet::WeaponSprite(Database::Instance(), "Effect/Bullet"), "Effect/Bullet");
}

TEST_F(GameRun, AMonsterHitTwiceInOneStepDiesOnce) {
    startGame();
    stepFrames(1);
    app().setTimeScale(0.0f);
    eng::GameObject& target = *monsters().child(0);
    target.setPosition({0.5f, 0.84f});
    // One point of health, so the first of the three overlapping bullets kills and the other two
    // meet a dead monster.
    target.get<MonsterStatus>()->hp = 1;
    eng::GameObject& bullets = *map()->bullets();
    for (std::size_t i = 0; i < 3; ++i) {
        bullets.child(i)->setPosition({0.5f, 0.84f});
        bullets.child(i)->setActive(true);
    }
    const auto exp = db().stat_Exp;
    app().setTimeScale(1.0f);
    stepFrames(2);
    EXPECT_TRUE(target.get<Monster>()->dead());
    EXPECT_EQ(app().service<BattleRecord>().kills, 1);
    // A second death would give 4 here and 2 kills above.
    EXPECT_EQ(db().stat_Exp - exp, 2) << "one kill's experience: 200 % of stage 1";
}

TEST_F(GameRun, AContactWithSomethingElseLetsTheProjectileFlyOn) {
    startGame();
    stepFrames(1);
    auto& stone = app().scenes().find("Map")->spawn("Stone");
    stone.setPosition({0.0f, 0.83f});
    // Centred on the bullet's own spot, so they touch at once; the stone carries no Monster.
    stone.add<eng::BoxCollider>(eng::BoxCollider::Settings{.size = {0.3f, 0.3f}, .category = 0x0002});
    eng::GameObject& shot = *map()->bullets()->child(0);
    shot.setPosition({0.0f, 0.83f});
    shot.setActive(true);
    stepFrames(3);
    EXPECT_TRUE(shot.activeSelf());
}

}  // namespace
