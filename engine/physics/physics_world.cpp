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

// A box of a body without dynamics, in the order the overlap pass visits it.
struct KinematicBox {
    b2Fixture* fixture;
    b2Body* body;
    Collider* collider;
    unsigned long long serial;
    b2AABB aabb;
};

// A pair the overlap pass saw begin: `older` is the walk position of the side with the lower serial.
struct NewTouch {
    std::uint32_t older;
    std::uint32_t newer;
    std::uint32_t rank;  // among the pairs of the same older side, the order Box2D's tree reports them
};

// Boxes further apart than this cannot pass Box2D's overlap test, which still counts a gap of ten
// float epsilons as touching: generous, so rounding never turns a touch into a miss.
constexpr float kSeparatedBy = 1e-4f;

bool finiteBox(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) && std::isfinite(b.upperBound.x) &&
           std::isfinite(b.upperBound.y);
}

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
    // Scratch of the overlap pass, kept so that a step allocates nothing once warmed up.
    std::vector<KinematicBox> kinematicBoxes;
    std::vector<std::uint32_t> sweepOrder;
    std::vector<SerialPair> touchingNow;
    std::vector<NewTouch> newTouches;
    FixtureQuery tieQuery;
    std::vector<PhysicsRecord> dispatching;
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

// Box2D finds no contact between two bodies without dynamics, so their boxes are compared here,
// after the step. A sweep along x finds the touching pairs; a begin is a pair that did not touch at
// the last step. Begins go out as a walk of Box2D's body list would meet them: by the position of
// the pair's older box (lower serial) in that walk, and several begins of one box in the order a
// tree query around that box reports them. Only such ties need the query.
void PhysicsWorld::findKinematicBegins() {
    Impl& m = *impl_;
    auto& boxes = m.kinematicBoxes;
    boxes.clear();
    for (b2Body* body = m.world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider* c = colliderOf(f);
            // A box that is not finite overlaps nothing, in Box2D's tests as here.
            if (c && finiteBox(f->GetAABB(0))) boxes.push_back({f, body, c, c->serial_, f->GetAABB(0)});
        }
    }
    auto& order = m.sweepOrder;
    order.resize(boxes.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float la = boxes[a].aabb.lowerBound.x;
        const float lb = boxes[b].aabb.lowerBound.x;
        return la != lb ? la < lb : a < b;
    });

    auto& now = m.touchingNow;
    auto& begun = m.newTouches;
    now.clear();
    begun.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const KinematicBox& p = boxes[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const KinematicBox& q = boxes[order[j]];
            if (q.aabb.lowerBound.x - p.aabb.upperBound.x > kSeparatedBy) break;  // and so is every later one
            if (p.body == q.body || p.serial == q.serial) continue;
            if (q.aabb.lowerBound.y - p.aabb.upperBound.y > kSeparatedBy ||
                p.aabb.lowerBound.y - q.aabb.upperBound.y > kSeparatedBy)
                continue;
            if (!filtersAccept(p.fixture, q.fixture)) continue;
            const bool pOlder = p.serial < q.serial;
            const KinematicBox& f = pOlder ? p : q;
            const KinematicBox& g = pOlder ? q : p;
            // Older side first, as Box2D's answer near the line depends on the order of the shapes.
            if (!b2TestOverlap(f.fixture->GetShape(), 0, g.fixture->GetShape(), 0, f.body->GetTransform(),
                               g.body->GetTransform()))
                continue;
            const SerialPair key{f.serial, g.serial};
            now.push_back(key);
            if (!std::binary_search(m.kinematicTouching.begin(), m.kinematicTouching.end(), key))
                begun.push_back({pOlder ? order[i] : order[j], pOlder ? order[j] : order[i], 0});
        }
    }
    std::sort(now.begin(), now.end());
    m.kinematicTouching.swap(now);
    if (begun.empty()) return;

    std::sort(begun.begin(), begun.end(), [](const NewTouch& a, const NewTouch& b) {
        return a.older != b.older ? a.older < b.older : a.newer < b.newer;
    });
    for (std::size_t i = 0; i < begun.size();) {
        std::size_t end = i + 1;
        while (end < begun.size() && begun[end].older == begun[i].older) ++end;
        if (end - i > 1) {
            FixtureQuery& q = m.tieQuery;
            q.found.clear();
            m.world.QueryAABB(&q, boxes[begun[i].older].aabb);
            for (std::size_t k = i; k < end; ++k) {
                const b2Fixture* g = boxes[begun[k].newer].fixture;
                begun[k].rank = std::uint32_t(std::find(q.found.begin(), q.found.end(), g) - q.found.begin());
            }
            std::sort(begun.begin() + std::ptrdiff_t(i), begun.begin() + std::ptrdiff_t(end),
                      [](const NewTouch& a, const NewTouch& b) { return a.rank < b.rank; });
        }
        i = end;
    }
    for (const NewTouch& t : begun) m.records.push_back(recordOf(boxes[t.older].fixture, boxes[t.newer].fixture));
}

void PhysicsWorld::dispatch() {
    if (impl_->records.empty()) return;
    // Taken out whole: a handler may end the world itself. The storage goes back for the next step.
    std::vector<PhysicsRecord> records = std::move(impl_->dispatching);
    records.clear();
    records.swap(impl_->records);
    const std::weak_ptr<int> alive = impl_->life;
    for (const PhysicsRecord& r : records)
        if (deliver(r, true)) deliver(r, false);
    if (alive.expired()) return;
    records.clear();
    impl_->dispatching = std::move(records);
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
