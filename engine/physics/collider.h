#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

class b2Fixture;

namespace eng {

class RigidBody;
struct PhysicsBody;

// The filter and trigger settings every collider shares.
//
// Presence: a collider is in the physics world exactly while it is enabled and its object is active
// in the hierarchy. It rides on the RigidBody of its own object when that one is active and
// enabled; otherwise a kinematic body is made for it alone, which stays where the object is put.
// Switching it off removes it with its contacts; switching it on again starts fresh: a collider
// that is on, or is placed, where it already overlaps another begins a contact at the next step.
//
// Filtering: two colliders may touch when each one's mask has a bit of the other's category.
//
// Contacts: Box2D reports them from inside its step, where nothing may change, so they are only
// recorded there. After the step each begin is delivered in order to onContactBegin(self, other)
// of every active and enabled component of the first collider's object, then of the second's.
// Before every single call the pair is checked again: when an earlier handler switched either
// object or collider off, destroyed it or marked it for destruction, the rest of the pair is skipped.
class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    // Triggers report contacts and never push; solid colliders also push dynamic bodies.
    void setTrigger(bool on);
    std::uint16_t categoryBits() const { return category_; }
    std::uint16_t maskBits() const { return mask_; }
    void setCategoryBits(std::uint16_t bits);
    void setMaskBits(std::uint16_t bits);

    // In the world now (active, enabled and built).
    bool inWorld() const { return fixture_ && world_; }
    // The rigid body this collider rides on, or null when it has a body of its own or none.
    RigidBody* attachedRigidBody() const;

    void onEnable() final;
    void onDisable() final;

protected:
    Collider(bool trigger, std::uint16_t category, std::uint16_t mask)
        : trigger_(trigger), category_(category), mask_(mask) {}

    struct Box {
        Vec2 halfExtents;
        Vec2 center;  // relative to the object's position
    };
    virtual Box box() const = 0;
    // The shape changed: a collider in the world is rebuilt, and its contacts start fresh.
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    void attach();
    void detach();

    bool trigger_;
    std::uint16_t category_;
    std::uint16_t mask_;

    Handle<PhysicsWorld> world_;
    b2Fixture* fixture_ = nullptr;
    PhysicsBody* body_ = nullptr;    // the body the fixture is on
    bool ownBody_ = false;           // body_ was made for this collider alone
    unsigned long long serial_ = 0;  // new for every build, so an old contact never matches a new one
};

}  // namespace eng
