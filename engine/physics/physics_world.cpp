#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace eng {

// One begin, recorded by weak handles: the handlers that run before it may destroy anything.
// The serials tie it to the fixtures that touched, so a collider rebuilt since then does not match.
struct PhysicsRecord {
    Handle<Collider> a;
    Handle<Collider> b;
    unsigned long long serialA = 0;
    unsigned long long serialB = 0;
};

namespace {

using SerialPair = std::pair<unsigned long long, unsigned long long>;

class FixtureQuery final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// The same test Box2D's default contact filter makes.
bool filtersAccept(const b2Fixture* a, const b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool goingAway(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->destroyPending() || p->destroyed()) return true;
    return false;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order: every walk is deterministic
    std::vector<PhysicsRecord> records;
    std::vector<SerialPair> kinematicTouching;  // sorted; pairs the overlap pass saw last step
    std::vector<std::function<void()>> deferred;
    std::shared_ptr<int> life = std::make_shared<int>(0);
    unsigned long long nextSerial = 1;
    long long steps = 0;

    // Inside Step: record only, nothing may change here.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (colliderOf(a) && colliderOf(b)) records.push_back(recordOf(a, b));
    }
};

Collider* PhysicsWorld::colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A collider that may still take part in a contact: in the world with the very fixture that touched,
// on an object that is active and not on its way out.
bool PhysicsWorld::live(const Handle<Collider>& h, unsigned long long serial) {
    const Collider* c = h.get();
    return c && c->fixture_ && c->serial_ == serial && c->isActiveAndEnabled() && !goingAway(c->gameObject());
}

PhysicsRecord PhysicsWorld::recordOf(b2Fixture* a, b2Fixture* b) {
    Collider* ca = colliderOf(a);
    Collider* cb = colliderOf(b);
    return {ca->handleAs<Collider>(), cb->handleAs<Collider>(), ca->serial_, cb->serial_};
}

PhysicsWorld::PhysicsWorld(App& app) : app_(app), impl_(std::make_unique<Impl>()) {
    impl_->world.SetContactListener(impl_.get());
    // A sleeping body stops updating its contacts; the stage has few bodies, so none sleeps.
    impl_->world.SetAllowSleeping(false);
    std::weak_ptr<int> alive = impl_->life;
    app.onPhase(Phase::FixedStep, [this, alive] {
        if (!alive.expired()) fixedStep();
    });
}

PhysicsWorld::~PhysicsWorld() {
    // Components still holding bodies see the world gone and drop their pointers untouched.
    impl_->life.reset();
}

Handle<PhysicsWorld> PhysicsWorld::handle() { return Handle<PhysicsWorld>(this, impl_->life); }

bool PhysicsWorld::locked() const { return impl_->world.IsLocked(); }

void PhysicsWorld::whenUnlocked(std::function<void()> fn) {
    if (locked()) impl_->deferred.push_back(std::move(fn));
    else fn();
}

void PhysicsWorld::runDeferred() {
    while (!impl_->deferred.empty()) {
        auto batch = std::move(impl_->deferred);
        impl_->deferred.clear();
        for (auto& fn : batch) fn();
    }
}

std::size_t PhysicsWorld::bodyCount() const { return std::size_t(impl_->world.GetBodyCount()); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

PhysicsBody* PhysicsWorld::createBody(GameObject& object, Kind kind) {
    assert(!locked() && "bodies are made outside the physics step: go through whenUnlocked");
    // Box2D answers a locked world with no body; a release build must not go on with that.
    if (locked()) {
        log::warnOnce("physics:lockedBody", "physics", "no body made for '{}': asked for inside the physics step",
                      object.name());
        return nullptr;
    }
    Vec2 p = object.position();
    if (!finite(p)) p = {};
    b2BodyDef def;
    def.type = kind == Kind::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = toB2(p);
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    auto slot = std::make_unique<PhysicsBody>();
    slot->object = object.handle();
    slot->body = impl_->world.CreateBody(&def);
    slot->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(slot.get());
    slot->syncedObject = object.position();
    slot->syncedBody = slot->body->GetPosition();
    impl_->bodies.push_back(std::move(slot));
    return impl_->bodies.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    whenUnlocked([this, body] {
        impl_->world.DestroyBody(body->body);
        std::erase_if(impl_->bodies, [body](const auto& b) { return b.get() == body; });
    });
}

b2Fixture* PhysicsWorld::createFixture(PhysicsBody& body, Collider& collider) {
    assert(!locked() && "fixtures are made outside the physics step: go through whenUnlocked");
    if (locked()) {
        log::warnOnce("physics:lockedFixture", "physics", "no box made for '{}': asked for inside the physics step",
                      collider.gameObject().name());
        return nullptr;
    }
    const Collider::Box box = collider.box();
    b2PolygonShape shape;
    shape.SetAsBox(box.halfExtents.x, box.halfExtents.y, toB2(box.center), 0.0f);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = collider.trigger_;
    def.density = 1.0f;
    def.friction = 0.0f;  // a side view: boxes pushing each other should not drag
    def.restitution = 0.0f;
    def.filter.categoryBits = collider.category_;
    def.filter.maskBits = collider.mask_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.serial_ = impl_->nextSerial++;
    return body.body->CreateFixture(&def);
}

void PhysicsWorld::destroyFixture(b2Fixture* fixture) {
    // Unmarked at once: until it is really gone no record or query may point at its collider.
    fixture->GetUserData().pointer = 0;
    whenUnlocked([fixture] { fixture->GetBody()->DestroyFixture(fixture); });
}

void PhysicsWorld::syncFromObject(PhysicsBody& body) {
    const GameObject* o = body.object.get();
    if (!o) return;
    const Vec2 p = o->position();
    if (p == body.syncedObject) return;
    if (!finite(p)) {
        log::warnOnce("physics.nan." + o->name(), "physics", "object '{}' has no finite position; its body stays",
                      o->name());
        return;
    }
    body.body->SetTransform(toB2(p), 0.0f);
    body.syncedObject = p;
    body.syncedBody = body.body->GetPosition();
}

void PhysicsWorld::setVelocity(PhysicsBody& body, Vec2 v) {
    if (!finite(v)) return;
    body.body->SetLinearVelocity(toB2(v));
}

Vec2 PhysicsWorld::velocity(const PhysicsBody& body) const { return fromB2(body.body->GetLinearVelocity()); }

void PhysicsWorld::fixedStep() {
    runDeferred();
    for (auto& b : impl_->bodies) syncFromObject(*b);
    beginMoves();
    impl_->world.Step(app_.time().fixedDeltaTime, kVelocityIterations, kPositionIterations);
    runDeferred();
    endMoves();
    writeBack();
    findKinematicBegins();
    ++impl_->steps;
    dispatch();
}

void PhysicsWorld::beginMoves() {
    const float dt = app_.time().fixedDeltaTime;
    for (auto& b : impl_->bodies) {
        if (!b->moving) continue;
        const b2Vec2 d = b->moveTarget - b->body->GetPosition();
        // Box2D clamps a step to 2 units; a farther target would silently fall short.
        if (d.LengthSquared() > b2_maxTranslationSquared || dt <= 0.0f) {
            b->body->SetTransform(b->moveTarget, 0.0f);
            b->moving = false;
            continue;
        }
        b->velocityBeforeMove = b->body->GetLinearVelocity();
        b->body->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
    }
}

void PhysicsWorld::endMoves() {
    for (auto& b : impl_->bodies) {
        if (!b->moving) continue;
        // Nothing stops a kinematic body, so it ends on the target, not a rounding error off it.
        if (b->body->GetType() == b2_kinematicBody) b->body->SetTransform(b->moveTarget, 0.0f);
        b->body->SetLinearVelocity(b->velocityBeforeMove);
        b->moving = false;
    }
}

void PhysicsWorld::writeBack() {
    for (auto& b : impl_->bodies) {
        GameObject* o = b->object.get();
        if (!o) continue;
        const b2Vec2 bp = b->body->GetPosition();
        if (bp == b->syncedBody) continue;
        o->setPosition(fromB2(bp));
        b->syncedBody = bp;
        b->syncedObject = o->position();
    }
}

void PhysicsWorld::findKinematicBegins() {
    std::vector<SerialPair> now;
    b2World& world = impl_->world;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider* cf = colliderOf(f);
            if (!cf) continue;
            FixtureQuery q;
            world.QueryAABB(&q, f->GetAABB(0));
            for (b2Fixture* g : q.found) {
                b2Body* other = g->GetBody();
                Collider* cg = colliderOf(g);
                // Pairs with a dynamic body are Box2D's own; each pair is looked at from its older side.
                if (!cg || other == body || other->GetType() == b2_dynamicBody) continue;
                if (cf->serial_ >= cg->serial_ || !filtersAccept(f, g)) continue;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
                    continue;
                const SerialPair key{cf->serial_, cg->serial_};
                now.push_back(key);
                if (!std::binary_search(impl_->kinematicTouching.begin(), impl_->kinematicTouching.end(), key))
                    impl_->records.push_back(recordOf(f, g));
            }
        }
    }
    std::sort(now.begin(), now.end());
    impl_->kinematicTouching = std::move(now);
}

void PhysicsWorld::dispatch() {
    if (impl_->records.empty()) return;
    std::vector<PhysicsRecord> records;
    records.swap(impl_->records);
    for (const PhysicsRecord& r : records)
        if (deliver(r, true)) deliver(r, false);
}

bool PhysicsWorld::deliver(const PhysicsRecord& r, bool fromA) {
    const Handle<Collider>& selfHandle = fromA ? r.a : r.b;
    const Handle<Collider>& otherHandle = fromA ? r.b : r.a;
    // Checked before every call: the handler before may have switched either side off.
    for (std::size_t i = 0;; ++i) {
        if (!live(r.a, r.serialA) || !live(r.b, r.serialB)) return false;
        Collider* self = selfHandle.get();
        Collider* other = otherHandle.get();
        const auto& components = self->gameObject().components();
        if (i >= components.size()) return true;
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) c->onContactBegin(*self, *other);
    }
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, std::uint16_t mask) {
    std::vector<Collider*> out;
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !finite(center) || !finite(size)) return out;
    if (!locked())
        for (auto& b : impl_->bodies) syncFromObject(*b);
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, toB2(center), 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    box.ComputeAABB(&aabb, identity, 0);
    FixtureQuery q;
    impl_->world.QueryAABB(&q, aabb);
    for (b2Fixture* f : q.found) {
        Collider* c = colliderOf(f);
        if (!c || !c->isActiveAndEnabled() || goingAway(c->gameObject())) continue;
        if ((f->GetFilterData().categoryBits & mask) == 0) continue;
        if (!b2TestOverlap(&box, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) continue;
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace eng

// Box2D times every step, and every island inside it, by reading the wall clock some seven times per
// island, only to fill the b2Profile that nothing here reads: with forty bodies that was a twentieth
// of a frame. These definitions take the place of the library's own timer (the library reaches it
// through the dynamic linker, which finds the program's first; a static Box2D then never pulls its
// own in), so a step reads no clock. What a step computes never depends on its timers.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
