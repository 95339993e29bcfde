/*
 * Follows objects through their physics life: when a body exists, how velocity, moveTo and direct
 * position changes reach the object, and what survives a pooled restart, a type change or bad
 * numbers. The tests set up an object, run whole frames with stepFrames and compare world
 * positions. A fixed step is 0.02 s, so a velocity of 1 moves an object 0.02 per frame, and the
 * expected numbers follow from that. Velocity and moveTo act on the object only in a step, so the
 * frames between a call and its check matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::BodyType;
using eng::BoxCollider;
using eng::RigidBody;
using eng::Vec2;

// The tolerance absorbs float rounding over repeated steps; where a test uses EXPECT_EQ on a
// position instead, the value must be exact.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(PhysicsScene, BodiesExistOnlyWhileActiveAndEnabled) {
    auto& o = app.scene().spawn("shot");
    auto& collider = o.add<BoxCollider>();
    EXPECT_EQ(world().bodyCount(), 1u) << "a lone collider gets a body of its own";
    EXPECT_EQ(collider.attachedRigidBody(), nullptr);

    auto& rb = o.add<RigidBody>();
    EXPECT_EQ(world().bodyCount(), 1u) << "the collider moves onto the rigid body";
    EXPECT_EQ(collider.attachedRigidBody(), &rb);

    rb.setEnabled(false);
    // With the rigid body off, the collider falls back to a body of its own, so the count stays 1
    // while the attachment changes.
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_TRUE(collider.inWorld());
    EXPECT_EQ(collider.attachedRigidBody(), nullptr);
    rb.setEnabled(true);
    EXPECT_EQ(collider.attachedRigidBody(), &rb);

    collider.setEnabled(false);
    // The rigid body keeps its body even with no collider on it.
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_FALSE(collider.inWorld());
    collider.setEnabled(true);

    o.setActive(false);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_FALSE(rb.inWorld());
    o.setActive(true);
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_EQ(collider.attachedRigidBody(), &rb);

    o.destroy();
    // Destruction completes at the end of the frame, so the count is read after a step.
    app.step();
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(PhysicsScene, ObjectUnderAnInactiveParentHasNoBodyUntilTheParentWakes) {
    auto& pool = app.scene().spawn("Bullets");
    pool.setActive(false);
    auto& shot = pool.addChild("bullet");
    shot.add<BoxCollider>();
    shot.add<RigidBody>();
    EXPECT_EQ(world().bodyCount(), 0u);
    pool.setActive(true);
    EXPECT_EQ(world().bodyCount(), 1u);
    app.scenes().unload("Stage");
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(PhysicsScene, VelocityMovesTheObjectEachStepAlsoUnderAScaledParent) {
    auto& parent = app.scene().spawn("parent");
    parent.setPosition({1.0f, 0.0f});
    parent.setLocalScale({2.0f, 2.0f});
    auto& shot = parent.addChild("shot");
    shot.add<BoxCollider>();
    auto& rb = shot.add<RigidBody>();
    rb.setVelocity({1.0f, 0.5f});

    stepFrames(10);
    // Ten steps cover 0.2 s, so x goes from 1 to 1.2 in the world; the parent's scale of 2 halves
    // that 0.2 to 0.1 in local units.
    expectNear(shot.position(), {1.2f, 0.1f});
    expectNear(shot.localPosition(), {0.1f, 0.05f});
    expectNear(rb.velocity(), {1.0f, 0.5f});
}

TEST_F(PhysicsScene, GameMovingTheObjectTeleportsTheBody) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        auto& o = app.scene().spawn("shot");
        o.add<BoxCollider>();
        auto& rb = o.add<RigidBody>(type);
        rb.setVelocity({1.0f, 0.0f});
        stepFrames(3);
        o.setPosition({5.0f, 2.0f});
        stepFrames(1);
        // One step on from the new place, 5 + 0.02; the three earlier steps leave no trace.
        expectNear(o.position(), {5.02f, 2.0f});
        o.destroy();
    }
}

TEST_F(PhysicsScene, MoveToArrivesInOneStepAndKeepsTheBodysOwnVelocity) {
    auto& o = app.scene().spawn("monster");
    o.add<BoxCollider>();
    auto& rb = o.add<RigidBody>(BodyType::Kinematic);
    rb.setVelocity({0.0f, 0.25f});
    rb.moveTo({0.3f, -0.1f});
    EXPECT_EQ(o.position(), (Vec2{0.0f, 0.0f})) << "moveTo waits for the step";

    stepFrames(1);
    EXPECT_EQ(o.position(), (Vec2{0.3f, -0.1f}));
    expectNear(rb.velocity(), {0.0f, 0.25f});
    stepFrames(1);
    // The arriving step added none of the body's own velocity; this one adds 0.25 * 0.02 = 0.005,
    // taking y from -0.1 to -0.095.
    expectNear(o.position(), {0.3f, -0.095f});

    rb.moveTo({10.0f, 0.0f});  // beyond what one step may cover
    stepFrames(1);
    expectNear(o.position(), {10.0f, 0.005f});  // teleported there, then its own velocity carried it
}

TEST_F(PhysicsScene, MoveToOfADynamicBodyGetsCloseToTheTarget) {
    auto& o = app.scene().spawn("shot");
    o.add<BoxCollider>();
    auto& rb = o.add<RigidBody>(BodyType::Dynamic);
    rb.moveTo({0.5f, 0.0f});
    stepFrames(1);
    // Ten times the usual tolerance: a dynamic body only has to come close, while the kinematic
    // one above must arrive exactly.
    expectNear(o.position(), {0.5f, 0.0f}, 1e-3f);
    expectNear(rb.velocity(), {0.0f, 0.0f});
}

TEST_F(PhysicsScene, BodyBackFromThePoolStartsAtRestWhereItsObjectIs) {
    auto& o = app.scene().spawn("bullet");
    o.add<BoxCollider>();
    auto& rb = o.add<RigidBody>();
    rb.setVelocity({3.0f, 0.0f});
    stepFrames(2);
    o.setActive(false);
    o.setPosition({-0.6f, 0.84f});
    o.setActive(true);
    expectNear(rb.velocity(), {0.0f, 0.0f});
    stepFrames(2);
    // Velocity left over from before the pool would show here as 0.06 per step.
    EXPECT_EQ(o.position(), (Vec2{-0.6f, 0.84f}));
}

TEST_F(PhysicsScene, TypeChangeKeepsTheVelocityAndStopsThePushing) {
    auto& hero = player("player", {-0.8f, 0.83f});
    auto& rb = *hero.get<RigidBody>();
    rb.setVelocity({0.0f, 0.5f});
    rb.setType(BodyType::Kinematic);
    EXPECT_EQ(rb.type(), BodyType::Kinematic);
    expectNear(rb.velocity(), {0.0f, 0.5f});
    rb.setVelocity({});

    auto& m = monster("monster", {-0.5f, 0.83f}, Carrier::KinematicBody);
    m.get<RigidBody>()->setVelocity({-1.0f, 0.0f});
    // Both boxes are 0.3 wide and start edge to edge at x -0.65. Twenty steps carry the monster
    // 0.4 to the left, to x -0.9, right across the hero, and the whole crossing must count as one
    // contact.
    stepFrames(20);
    EXPECT_EQ(hero.position(), (Vec2{-0.8f, 0.83f})) << "nothing pushes a kinematic body";
    EXPECT_EQ(hitsOn("player"), 1) << "but it still touches";
}

TEST_F(PhysicsScene, NonFinitePositionOrVelocityLeavesTheBodyAsItWas) {
    auto& o = app.scene().spawn("shot");
    o.add<BoxCollider>();
    auto& rb = o.add<RigidBody>();
    rb.setVelocity({1.0f, 0.0f});
    rb.setVelocity({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    stepFrames(1);
    expectNear(o.position(), {0.02f, 0.0f});

    o.setPosition({std::numeric_limits<float>::infinity(), 0.0f});
    stepFrames(1);
    // The body was at 0.02 and took one more step to 0.04, which is where the query looks.
    EXPECT_EQ(world().overlapBox({0.04f, 0.0f}, {0.1f, 0.1f}).size(), 1u) << "the body stayed and flew on";
}

}  // namespace
