#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace eng {

struct PhysicsBody;

enum class BodyType {
    Dynamic,    // moved by its velocity and pushed by solid contacts
    Kinematic,  // moved by its velocity and by moveTo only; nothing pushes it
};

// Gives its object a body of its own in the physics world; the colliders of the same object ride
// on it. No gravity ever acts, and bodies never turn. The body exists while this component is
// enabled and its object active; each time it is made again it starts fresh, at rest, where its
// object is. The game may still move the object directly: that counts as a teleport.
class RigidBody final : public Component {
public:
    explicit RigidBody(BodyType type = BodyType::Dynamic) : type_(type) {}

    BodyType type() const { return type_; }
    // On a body in the world this rebuilds it: its contacts start fresh, its velocity stays.
    void setType(BodyType type);

    Vec2 velocity() const;
    // Units per second, kept until changed (or the body is switched off). A value that is not finite
    // is ignored.
    void setVelocity(Vec2 v);

    Vec2 position() const;
    // Teleport: the object and its body are there at once, without sweeping through what lies between.
    void setPosition(Vec2 world);
    // Moves there during the next step by velocity, so dynamic bodies in the way are pushed instead
    // of overlapped; afterwards the body has its own velocity again. A kinematic body ends exactly on
    // the target. A target more than 2 units away is a teleport instead. Without a body in the world
    // it only places the object. A target that is not finite is ignored.
    void moveTo(Vec2 world);

    bool inWorld() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    PhysicsBody* ensureBody();  // null when the world refuses a body (inside the physics step)
    // Makes the body and adopts the lone colliders now, or right after the step when inside it.
    void makeBody();
    void destroyBody();
    void adoptLoneColliders();

    BodyType type_;
    Vec2 velocity_{};
    Handle<PhysicsWorld> world_;
    PhysicsBody* body_ = nullptr;
};

}  // namespace eng
