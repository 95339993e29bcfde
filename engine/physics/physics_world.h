#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

class b2Fixture;

namespace eng {

class App;
class Collider;
class GameObject;
struct PhysicsBody;
struct PhysicsRecord;

// Every category bit: the default mask of a collider, and of overlapBox.
inline constexpr std::uint16_t kAllCategories = 0xFFFF;

// The 2D physics of one App, on Box2D, with no gravity: the stage is a side view where things
// walk and fly, nothing falls.
//
// Units: one unit is one world unit of the camera; the render module maps world units to pixels.
// Positions are the objects' world positions as they are, never flipped or scaled. The stage's
// boxes are a few tenths of a unit, well inside the sizes Box2D is tuned for. Every box carries
// Box2D's skin of 0.01 unit, so two boxes count as touching from a gap of 0.02 unit. A body
// moves at most 2 units in one step (100 units a second).
//
// Per fixed step, in the FixedStep phase (so after every fixedUpdate hook):
//   1. bodies whose object the game moved since the last step are teleported to it;
//   2. one Box2D step of 0.02 s;
//   3. body positions the step changed are written back to their objects;
//   4. the contacts that began in this step are delivered (see Collider).
// At time scale 0 the app runs no fixed step, so nothing moves and no contact begins.
//
// Contacts: any two colliders whose boxes touch and whose filters accept each other begin a
// contact, whatever their bodies are (Box2D itself skips pairs where neither body is dynamic;
// those are found by an overlap pass after the step). Solid pairs with a dynamic body also push.
//
// Obtain it with app.service<PhysicsWorld>(); the components do so themselves. Do not replace it
// with setService while bodies exist: their colliders would fall out of the world.
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(App& app);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Colliders in the world whose box overlaps the box of full extents `size` centred at `center`,
    // and whose category shares a bit with `mask`; in the order their boxes were built. Objects
    // the game moved since the last step are seen where they are now. Triggers count. A size that
    // is not positive finds nothing. The pointers are valid until the next change to the world.
    std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, std::uint16_t mask = kAllCategories);

    // Bodies in the world, the kinematic ones made for lone colliders included.
    std::size_t bodyCount() const;
    // Fixed steps run since the world was made.
    long long stepCount() const;

private:
    friend class Collider;
    friend class RigidBody;

    enum class Kind { Dynamic, Kinematic };

    Handle<PhysicsWorld> handle();
    bool locked() const;
    // Runs `fn` now, or right after the Box2D step when called from inside it, where bodies and
    // fixtures must not change.
    void whenUnlocked(std::function<void()> fn);

    PhysicsBody* createBody(GameObject& object, Kind kind);
    void destroyBody(PhysicsBody* body);
    // Builds the box of `collider` on `body`; returns the fixture and gives the collider its serial.
    b2Fixture* createFixture(PhysicsBody& body, Collider& collider);
    void destroyFixture(b2Fixture* fixture);
    // Teleports the body to its object when the game moved the object.
    void syncFromObject(PhysicsBody& body);
    void setVelocity(PhysicsBody& body, Vec2 v);
    Vec2 velocity(const PhysicsBody& body) const;

    static Collider* colliderOf(const b2Fixture* f);
    static PhysicsRecord recordOf(b2Fixture* a, b2Fixture* b);
    static bool live(const Handle<Collider>& h, unsigned long long serial);

    void fixedStep();
    void runDeferred();
    void beginMoves();
    void endMoves();
    void writeBack();
    void findKinematicBegins();  // the overlap pass for pairs without a dynamic body
    void dispatch();
    bool deliver(const PhysicsRecord& r, bool fromA);

    struct Impl;
    App& app_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
