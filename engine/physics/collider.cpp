/*
 * Ties a component's enabled state to a Box2D fixture: enabling attaches, disabling detaches, and
 * a rebuild does both in turn. A non-null fixture_ marks the attached state, so a repeated attach
 * or detach does nothing. Work asked for during a physics step waits in the world's queue and
 * finds its collider again through a handle.
 */
#include "engine/physics/collider.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigid_body.h"

namespace eng {

void Collider::onEnable() { attach(); }
void Collider::onDisable() { detach(); }

RigidBody* Collider::attachedRigidBody() const {
    if (!fixture_ || ownBody_) return nullptr;
    return gameObject().get<RigidBody>();
}

void Collider::attach() {
    if (fixture_) return;
    PhysicsWorld& world = app().service<PhysicsWorld>();
    if (world.locked()) {
        // The collider may be destroyed or disabled before the queue runs, hence the handle and
        // the second check; if it attached meanwhile, the fixture_ test prevents a second build.
        world.whenUnlocked([h = handleAs<Collider>()] {
            if (Collider* c = h.get(); c && c->isActiveAndEnabled()) c->attach();
        });
        return;
    }
    world_ = world.handle();
    RigidBody* rb = gameObject().get<RigidBody>();
    if (rb && rb->isActiveAndEnabled()) {
        // The rigid body may come later in the object's wake order: make its body now, it adopts it.
        body_ = rb->ensureBody();
        ownBody_ = false;
    } else {
        body_ = world.createBody(gameObject(), PhysicsWorld::Kind::Kinematic);
        ownBody_ = true;
    }
    if (!body_) return;  // none made (the world refused it): this collider stays out of the world
    fixture_ = world.createFixture(*body_, *this);
}

void Collider::detach() {
    if (!fixture_) return;
    if (PhysicsWorld* world = world_.get()) {
        // Fixture before body: Box2D frees a body's fixtures along with it, and the queue keeps
        // this order when the world is locked.
        world->destroyFixture(fixture_);
        if (ownBody_) world->destroyBody(body_);
    }
    fixture_ = nullptr;
    body_ = nullptr;
    ownBody_ = false;
}

void Collider::rebuild() {
    if (!fixture_) return;
    detach();
    attach();
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    // The queued call reads trigger_ when it runs, so the last of several changes wins. Without a
    // fixture the stored value waits for the next createFixture.
    if (fixture_ && world_)
        world_->whenUnlocked([h = handleAs<Collider>()] {
            if (Collider* c = h.get(); c && c->fixture_) c->fixture_->SetSensor(c->trigger_);
        });
}

void Collider::setCategoryBits(std::uint16_t bits) {
    category_ = bits;
    if (fixture_ && world_)
        world_->whenUnlocked([h = handleAs<Collider>()] {
            if (Collider* c = h.get(); c && c->fixture_) {
                // Starting from the current filter keeps its mask bits and group index.
                b2Filter f = c->fixture_->GetFilterData();
                f.categoryBits = c->category_;
                c->fixture_->SetFilterData(f);
            }
        });
}

void Collider::setMaskBits(std::uint16_t bits) {
    mask_ = bits;
    if (fixture_ && world_)
        world_->whenUnlocked([h = handleAs<Collider>()] {
            if (Collider* c = h.get(); c && c->fixture_) {
                b2Filter f = c->fixture_->GetFilterData();
                f.maskBits = c->mask_;
                c->fixture_->SetFilterData(f);
            }
        });
}

}  // namespace eng
