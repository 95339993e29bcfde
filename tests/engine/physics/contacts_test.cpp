#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_names.h"

namespace {

using namespace physics_test;
using eng::Vec2;

// A projectile flying right through a standing monster, for every way either one can be carried:
// Box2D alone would miss the pairs where neither body is dynamic.
struct FlightCase {
    const char* name;
    Carrier shot;
    Carrier target;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class ShotThroughMonster : public PhysicsScene, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ShotThroughMonster, BeginsExactlyOnceOnBothSides) {
    const auto& c = GetParam();
    auto& shot = bullet("bullet", {0.0f, 0.84f}, c.shot, {2.0f, 0.0f});
    monster("monster", {0.5f, 0.84f}, c.target);

    stepFrames(4);
    EXPECT_TRUE(hits.empty()) << "the shot is still 0.2 units short";
    stepFrames(36);  // through the monster and well past it

    EXPECT_GT(shot.position().x, 1.2f);
    std::vector<Hit> expected{{"bullet", "bullet", "monster"}, {"monster", "monster", "bullet"}};
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.receiver < b.receiver; });
    EXPECT_EQ(hits, expected);
}

constexpr FlightCase kFlights[] = {
    {"DynamicShotKinematicMonster", Carrier::DynamicBody, Carrier::KinematicBody},
    {"DynamicShotColliderOnlyMonster", Carrier::DynamicBody, Carrier::ColliderOnly},
    {"DynamicShotDynamicMonster", Carrier::DynamicBody, Carrier::DynamicBody},
    {"KinematicShotKinematicMonster", Carrier::KinematicBody, Carrier::KinematicBody},
    {"KinematicShotColliderOnlyMonster", Carrier::KinematicBody, Carrier::ColliderOnly},
    {"KinematicShotDynamicMonster", Carrier::KinematicBody, Carrier::DynamicBody},
    {"ColliderOnlyShotKinematicMonster", Carrier::ColliderOnly, Carrier::KinematicBody},
    {"ColliderOnlyShotColliderOnlyMonster", Carrier::ColliderOnly, Carrier::ColliderOnly},
    {"ColliderOnlyShotDynamicMonster", Carrier::ColliderOnly, Carrier::DynamicBody},
};
INSTANTIATE_TEST_SUITE_P(Carriers, ShotThroughMonster, ::testing::ValuesIn(kFlights), test_support::CaseName());

// Two objects of the given roles placed on one spot: only monsters meet projectiles or the character.
struct FilterCase {
    const char* name;
    int first;  // 0 player, 1 monster, 2 bullet
    int second;
    bool touch;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class LayerFilter : public PhysicsScene, public ::testing::WithParamInterface<FilterCase> {
protected:
    void place(int role, std::string name, Vec2 at, Carrier c) {
        if (role == 0) player(std::move(name), at);
        if (role == 1) monster(std::move(name), at, c);
        if (role == 2) bullet(std::move(name), at, c);
    }
};

TEST_P(LayerFilter, LetsOnlyMonstersMeetTheOthers) {
    const auto& c = GetParam();
    // Both body kinds: the filter must hold in Box2D's pairs and in the kinematic overlap pass alike.
    for (Carrier carrier : {Carrier::KinematicBody, Carrier::DynamicBody}) {
        hits.clear();
        const std::string tag = carrierName(carrier);
        place(c.first, "a" + tag, {0.0f, float(int(carrier)) * 3.0f}, carrier);
        place(c.second, "b" + tag, {0.05f, float(int(carrier)) * 3.0f}, Carrier::KinematicBody);
        stepFrames(2);
        EXPECT_EQ(hitsOn("a" + tag), c.touch ? 1 : 0) << tag;
        EXPECT_EQ(hitsOn("b" + tag), c.touch ? 1 : 0) << tag;
    }
}

constexpr FilterCase kFilters[] = {
    {"BulletBullet", 2, 2, false}, {"PlayerBullet", 0, 2, false}, {"MonsterMonster", 1, 1, false},
    {"BulletMonster", 2, 1, true}, {"PlayerMonster", 0, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Layers, LayerFilter, ::testing::ValuesIn(kFilters), test_support::CaseName());

TEST_F(PhysicsScene, FilterChangedInFlightTakesEffectAtTheNextStep) {
    auto& shot = bullet("bullet", {0.0f, 0.0f}, Carrier::KinematicBody);
    auto* collider = shot.get<eng::BoxCollider>();
    collider->setMaskBits(0);
    monster("monster", {0.05f, 0.0f});
    stepFrames(3);
    EXPECT_TRUE(hits.empty());

    collider->setMaskBits(kMonster);
    stepFrames(1);
    EXPECT_EQ(hitsOn("bullet"), 1);
    EXPECT_EQ(hitsOn("monster"), 1);
}

// The game's handler turns something off in the middle of one dispatch; every later call that
// involves it must be skipped, and no call may reach a destroyed object.
struct MidDispatchCase {
    const char* name;
    void (*react)(eng::App& app, eng::Collider& self);
};
void PrintTo(const MidDispatchCase& c, std::ostream* os) { *os << c.name; }

class SwitchedOffMidDispatch : public PhysicsScene, public ::testing::WithParamInterface<MidDispatchCase> {};

TEST_P(SwitchedOffMidDispatch, SkipsTheRestOfThatObjectsPairs) {
    const auto react = GetParam().react;
    // Two shots and one spy on either side, already overlapping the monster: all begin in one step.
    monster("monster", {0.5f, 0.84f}, Carrier::KinematicBody,
            [this, react](eng::Collider& self, eng::Collider&) { react(app, self); });
    bullet("shot1", {0.45f, 0.84f});
    bullet("shot2", {0.55f, 0.84f});

    stepFrames(1);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hitsOn("monster"), 1) << "the second pair reached a monster that was switched off";
    EXPECT_EQ(hits.back().receiver, "monster") << "a call came after the monster went";
    EXPECT_LE(hitsOn("shot1") + hitsOn("shot2"), 1);

    const auto before = hits.size();
    stepFrames(5);
    EXPECT_EQ(hits.size(), before);
}

const MidDispatchCase kMidDispatch[] = {
    {"DeactivatesObject", [](eng::App&, eng::Collider& self) { self.gameObject().setActive(false); }},
    {"DisablesCollider", [](eng::App&, eng::Collider& self) { self.setEnabled(false); }},
    {"DestroysObject", [](eng::App&, eng::Collider& self) { self.gameObject().destroy(); }},
    {"UnloadsTheWholeScene", [](eng::App& app, eng::Collider&) { app.scenes().unload("Stage"); }},
};
INSTANTIATE_TEST_SUITE_P(Reactions, SwitchedOffMidDispatch, ::testing::ValuesIn(kMidDispatch),
                         test_support::CaseName());

// A skill area turns its own collider off at its first contact: of two monsters it reaches in the
// same step, the second is not hit.
TEST_F(PhysicsScene, TriggerSwitchingItselfOffHitsOnlyTheFirstOfTwo) {
    auto& area = app.scene().spawn("skill");
    area.add<eng::BoxCollider>(
        eng::BoxCollider::Settings{.size = {1.0f, 0.4f}, .trigger = true, .category = kBullet, .mask = kMonster});
    area.add<ContactSpy>(hits, [](eng::Collider& self, eng::Collider&) { self.setEnabled(false); });
    monster("m1", {-0.2f, 0.0f});
    monster("m2", {0.2f, 0.0f});

    stepFrames(3);
    EXPECT_EQ(hitsOn("skill"), 1);
    EXPECT_LE(hitsOn("m1") + hitsOn("m2"), 1);
}

TEST_F(PhysicsScene, EveryEnabledComponentOnBothObjectsHearsTheContactOnlyEnabledOnes) {
    auto& m = monster("monster", {0.0f, 0.0f});
    m.add<ContactSpy>(hits);
    m.add<ContactSpy>(hits).setEnabled(false);
    bullet("bullet", {0.0f, 0.0f});

    stepFrames(1);
    EXPECT_EQ(hitsOn("monster"), 2);
    EXPECT_EQ(hitsOn("bullet"), 1);
}

TEST_F(PhysicsScene, HandlerSwitchingItsColliderOffSilencesTheComponentsAfterIt) {
    auto& m = monster("monster", {0.0f, 0.0f}, Carrier::KinematicBody,
                      [](eng::Collider& self, eng::Collider&) { self.setEnabled(false); });
    m.add<ContactSpy>(hits);  // still enabled itself, but the pair it would hear of is gone
    bullet("bullet", {0.0f, 0.0f});

    stepFrames(2);
    EXPECT_EQ(hitsOn("monster"), 1);
}

// Pooled objects go off and on again; each return is a fresh start.
struct ReturnCase {
    const char* name;
    bool viaCollider;  // collider flag instead of the object's active flag
    bool stepBetween;  // a physics step while it is off
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturnFromPool : public PhysicsScene, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnFromPool, GivesANewBeginWhileStillOverlapping) {
    const auto& c = GetParam();
    auto& shot = bullet("bullet", {0.0f, 0.0f}, Carrier::KinematicBody);
    monster("monster", {0.1f, 0.0f});
    stepFrames(3);
    ASSERT_EQ(hitsOn("bullet"), 1);
    ASSERT_EQ(hitsOn("monster"), 1);

    auto toggle = [&](bool on) {
        if (c.viaCollider) shot.get<eng::BoxCollider>()->setEnabled(on);
        else shot.setActive(on);
    };
    toggle(false);
    if (c.stepBetween) stepFrames(2);
    toggle(true);
    stepFrames(3);

    EXPECT_EQ(hitsOn("bullet"), 2);
    EXPECT_EQ(hitsOn("monster"), 2);
}

constexpr ReturnCase kReturns[] = {
    {"ObjectOffOnAcrossSteps", false, true},
    {"ObjectOffOnInOneFrame", false, false},
    {"ColliderOffOnAcrossSteps", true, true},
    {"ColliderOffOnInOneFrame", true, false},
};
INSTANTIATE_TEST_SUITE_P(Toggles, ReturnFromPool, ::testing::ValuesIn(kReturns), test_support::CaseName());

// Already overlapping when it enters the world: the begin comes at the next step, not never.
struct EntryCase {
    const char* name;
    void (*enter)(eng::GameObject& shot);
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntersOverlapping : public PhysicsScene, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntersOverlapping, BeginsAtTheNextStep) {
    auto& shot = bullet("bullet", {-3.0f, 0.0f}, Carrier::DynamicBody);
    shot.get<eng::BoxCollider>()->setEnabled(false);
    shot.setActive(false);
    shot.setPosition({0.0f, 0.0f});
    monster("monster", {0.1f, 0.0f});
    stepFrames(2);
    ASSERT_TRUE(hits.empty());

    // Start from: at the spot, inactive and with its collider off.
    GetParam().enter(shot);
    stepFrames(1);
    EXPECT_EQ(hitsOn("bullet"), 1);
    EXPECT_EQ(hitsOn("monster"), 1);
    stepFrames(3);
    EXPECT_EQ(hits.size(), 2u);
}

const EntryCase kEntries[] = {
    {"ColliderEnabled",
     [](eng::GameObject& s) {
         s.setActive(true);
         s.get<eng::BoxCollider>()->setEnabled(true);
     }},
    {"ObjectActivated",
     [](eng::GameObject& s) {
         s.get<eng::BoxCollider>()->setEnabled(true);
         s.setActive(true);
     }},
    {"PlacedByTheGame",
     [](eng::GameObject& s) {
         s.setPosition({-3.0f, 0.0f});
         s.get<eng::BoxCollider>()->setEnabled(true);
         s.setActive(true);
         s.app().step();  // in the world, far away
         s.setPosition({0.0f, 0.0f});
     }},
    {"TeleportedByItsBody",
     [](eng::GameObject& s) {
         s.setPosition({-3.0f, 0.0f});
         s.get<eng::BoxCollider>()->setEnabled(true);
         s.setActive(true);
         s.app().step();
         s.get<eng::RigidBody>()->setPosition({0.0f, 0.0f});
     }},
};
INSTANTIATE_TEST_SUITE_P(Ways, EntersOverlapping, ::testing::ValuesIn(kEntries), test_support::CaseName());

TEST_F(PhysicsScene, TimeScaleZeroRunsNoStep) {
    auto& shot = bullet("bullet", {0.0f, 0.84f}, Carrier::DynamicBody, {2.0f, 0.0f});
    monster("monster", {0.5f, 0.84f});
    stepFrames(2);
    const long long steps = world().stepCount();
    const Vec2 at = shot.position();

    app.setTimeScale(0.0f);
    stepFrames(60);
    EXPECT_EQ(world().stepCount(), steps);
    EXPECT_EQ(shot.position(), at);
    EXPECT_TRUE(hits.empty());

    app.setTimeScale(1.0f);
    stepFrames(30);
    EXPECT_EQ(hitsOn("monster"), 1);
}

// The character is a dynamic solid box: a monster walking into it pushes it and touches it once.
TEST_F(PhysicsScene, WalkingMonsterPushesTheCharacterAndTouchesItOnce) {
    auto& hero = player("player", {-0.8f, 0.83f});
    monster("monster", {0.0f, 0.83f}, Carrier::KinematicBody);
    app.scene().findRoot("monster")->get<eng::RigidBody>()->setVelocity({-1.0f, 0.0f});

    stepFrames(50);  // a unit of walk: 0.5 units of it past first contact
    EXPECT_EQ(hitsOn("player"), 1);
    EXPECT_EQ(hitsOn("monster"), 1);
    EXPECT_LT(hero.position().x, -0.9f);
}

TEST_F(PhysicsScene, ShapeChangeRebuildsTheColliderWithFreshContacts) {
    auto& shot = bullet("bullet", {0.0f, 0.0f}, Carrier::KinematicBody);
    monster("monster", {0.5f, 0.0f});
    stepFrames(2);
    ASSERT_TRUE(hits.empty());

    shot.get<eng::BoxCollider>()->setSize({1.0f, 0.1f});  // now reaches the monster
    stepFrames(1);
    EXPECT_EQ(hitsOn("bullet"), 1);
    shot.get<eng::BoxCollider>()->setOffset({0.01f, 0.0f});  // still overlapping, rebuilt: a new begin
    stepFrames(1);
    EXPECT_EQ(hitsOn("bullet"), 2);
}

// The pass for bodies without dynamics compares boxes sorted along x: a wide box must still meet
// every box it spans, not just its neighbours in that order.
TEST_F(PhysicsScene, WideKinematicBoxMeetsEveryBoxItSpans) {
    auto& wide = monster("wide", {0.0f, 0.0f});
    wide.get<eng::BoxCollider>()->setSize({3.0f, 0.3f});
    monster("far", {2.6f, 0.0f});
    stepFrames(1);
    for (float x : {-1.4f, 0.0f, 1.4f})
        bullet("shot" + std::to_string(int(x * 10.0f)), {x, 0.0f}, Carrier::KinematicBody);
    bullet("past", {2.0f, 0.0f}, Carrier::KinematicBody);  // between the two monsters, touching neither
    stepFrames(1);

    EXPECT_EQ(hitsOn("wide"), 3);
    EXPECT_EQ(hitsOn("shot-14"), 1);
    EXPECT_EQ(hitsOn("shot0"), 1);
    EXPECT_EQ(hitsOn("shot14"), 1);
    EXPECT_EQ(hitsOn("far"), 0);
    EXPECT_EQ(hitsOn("past"), 0);
    stepFrames(3);
    EXPECT_EQ(hits.size(), 6u) << "pairs that stay touching begin once";
}

// Begins of one step go out pair by pair, both sides of a pair together, by the older box of each
// pair in the order the bodies' walk meets them: the newest body first, wherever it stands.
TEST_F(PhysicsScene, BeginsOfOneStepGoOutByTheOlderBoxNewestBodyFirst) {
    monster("a", {0.6f, 0.0f});
    monster("b", {0.0f, 0.0f});
    monster("c", {1.2f, 0.0f});
    stepFrames(1);
    bullet("shot_a", {0.6f, 0.0f}, Carrier::KinematicBody);
    bullet("shot_c", {1.2f, 0.0f}, Carrier::KinematicBody);
    bullet("shot_b", {0.0f, 0.0f}, Carrier::KinematicBody);
    stepFrames(1);

    const std::vector<Hit> expected{{"c", "c", "shot_c"},      {"shot_c", "shot_c", "c"}, {"b", "b", "shot_b"},
                                    {"shot_b", "shot_b", "b"}, {"a", "a", "shot_a"},      {"shot_a", "shot_a", "a"}};
    EXPECT_EQ(hits, expected);
}

// Several shots reaching one monster in the same step: each pair once, its two sides together.
TEST_F(PhysicsScene, SeveralBeginsOnOneBoxInOneStepEachComeOncePairByPair) {
    monster("monster", {0.0f, 0.0f});
    stepFrames(1);
    for (int i = 0; i < 4; ++i)
        bullet("shot" + std::to_string(i), {-0.1f + 0.06f * float(i), 0.0f}, Carrier::KinematicBody);
    stepFrames(1);

    ASSERT_EQ(hits.size(), 8u);
    std::vector<std::string> shots;
    for (std::size_t i = 0; i < hits.size(); i += 2) {
        EXPECT_EQ(hits[i].receiver, "monster");
        EXPECT_EQ(hits[i + 1].receiver, hits[i].other);
        shots.push_back(hits[i].other);
    }
    std::sort(shots.begin(), shots.end());
    EXPECT_EQ(shots, (std::vector<std::string>{"shot0", "shot1", "shot2", "shot3"}));
    stepFrames(2);
    EXPECT_EQ(hits.size(), 8u);
}

}  // namespace
