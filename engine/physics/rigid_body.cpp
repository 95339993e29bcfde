#include "engine/physics/rigid_body.h"

#include <cmath>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace eng {

namespace {
template <class Fn>
void forEachCollider(GameObject& o, Fn fn) {
    for (std::size_t i = 0; i < o.components().size(); ++i)
        if (auto* c = o.components()[i]->as<Collider>(); c && !c->destroyed()) fn(*c);
}
}  // namespace

PhysicsBody* RigidBody::ensureBody() {
    if (body_ && world_) return body_;
    PhysicsWorld& world = app().service<PhysicsWorld>();
    world_ = world.handle();
    body_ = world.createBody(gameObject(),
                             type_ == BodyType::Dynamic ? PhysicsWorld::Kind::Dynamic : PhysicsWorld::Kind::Kinematic);
    if (body_) world.setVelocity(*body_, velocity_);
    return body_;
}

// Colliders switched on before this body existed sit on bodies of their own: move them over.
void RigidBody::adoptLoneColliders() {
    forEachCollider(gameObject(), [](Collider& c) {
        if (c.fixture_ && c.ownBody_) {
            c.detach();
            c.attach();
        }
    });
}

void RigidBody::destroyBody() {
    if (!body_) return;
    std::vector<Collider*> riders;
    forEachCollider(gameObject(), [&](Collider& c) {
        if (c.fixture_ && c.body_ == body_) {
            c.detach();
            riders.push_back(&c);
        }
    });
    if (PhysicsWorld* world = world_.get()) world->destroyBody(body_);
    body_ = nullptr;
    // A collider that stays on keeps its place in the world: on this body made anew, or on its own.
    for (Collider* c : riders)
        if (c->isActiveAndEnabled()) c->attach();
}

void RigidBody::onEnable() { makeBody(); }

// Inside the physics step bodies must not change, so there the body is made right after it.
void RigidBody::makeBody() {
    PhysicsWorld& world = app().service<PhysicsWorld>();
    if (world.locked()) {
        world.whenUnlocked([h = handleAs<RigidBody>()] {
            if (RigidBody* rb = h.get(); rb && rb->isActiveAndEnabled() && !rb->body_) {
                rb->ensureBody();
                rb->adoptLoneColliders();
            }
        });
        return;
    }
    ensureBody();
    adoptLoneColliders();
}

void RigidBody::onDisable() {
    destroyBody();
    velocity_ = {};  // a pooled object comes back at rest
}

void RigidBody::setType(BodyType type) {
    if (type == type_) return;
    velocity_ = velocity();
    type_ = type;
    if (!body_) return;
    destroyBody();
    makeBody();
}

Vec2 RigidBody::velocity() const {
    if (body_ && world_) return world_->velocity(*body_);
    return velocity_;
}

void RigidBody::setVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // would poison the solver for every body
    velocity_ = v;
    if (body_ && world_) world_->setVelocity(*body_, v);
}

Vec2 RigidBody::position() const { return gameObject().position(); }

void RigidBody::setPosition(Vec2 world) {
    gameObject().setPosition(world);
    if (!body_ || !world_) return;
    body_->moving = false;
    world_->syncFromObject(*body_);
}

void RigidBody::moveTo(Vec2 world) {
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return;
    if (!body_ || !world_) {
        gameObject().setPosition(world);
        return;
    }
    body_->moving = true;
    body_->moveTarget = toB2(world);
}

}  // namespace eng
