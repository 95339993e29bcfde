#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace physics_test {

// The stage's layers: projectiles and the character touch monsters only.
inline constexpr std::uint16_t kPlayer = 0x1;
inline constexpr std::uint16_t kMonster = 0x2;
inline constexpr std::uint16_t kBullet = 0x4;

// One delivered contact: which object's component received it, and the owners of self and other.
struct Hit {
    std::string receiver;
    std::string self;
    std::string other;
    bool operator==(const Hit&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Hit& h) {
    return os << "{" << h.receiver << ": " << h.self << " x " << h.other << "}";
}

// Logs every contact it receives, then runs an optional reaction (the game's handler).
class ContactSpy : public eng::Component {
public:
    using Reaction = std::function<void(eng::Collider& self, eng::Collider& other)>;
    ContactSpy(std::vector<Hit>& log, Reaction react = {}) : log_(log), react_(std::move(react)) {}
    void onContactBegin(eng::Collider& self, eng::Collider& other) override {
        log_.push_back({gameObject().name(), self.gameObject().name(), other.gameObject().name()});
        if (react_) react_(self, other);
    }

private:
    std::vector<Hit>& log_;
    Reaction react_;
};

// Moves its object by a fixed velocity in every physics step, as the monsters' walk does.
class Walker : public eng::Component {
public:
    explicit Walker(eng::Vec2 v) : v_(v) {}
    void fixedUpdate() override { gameObject().setPosition(gameObject().position() + v_ * time().fixedDeltaTime); }

private:
    eng::Vec2 v_;
};

// How an object is carried in the world.
enum class Carrier { DynamicBody, KinematicBody, ColliderOnly };

inline const char* carrierName(Carrier c) {
    switch (c) {
        case Carrier::DynamicBody: return "Dynamic";
        case Carrier::KinematicBody: return "Kinematic";
        case Carrier::ColliderOnly: return "ColliderOnly";
    }
    return "?";
}

// A frame is exactly one fixed step, so step counts in expectations are frame counts.
class PhysicsScene : public ::testing::Test {
protected:
    std::vector<Hit> hits;  // before the app: spies may still log while it shuts down
    eng::App app{eng::App::headless({.frameSeconds = eng::Time::kFixedDeltaTime, .seed = 7})};

    void SetUp() override {
        app.scenes().registerBuilder("Stage", [](eng::Scene&) {});
        app.scenes().load("Stage");
    }

    eng::PhysicsWorld& world() { return app.service<eng::PhysicsWorld>(); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }

    // Adds a body of the given kind; `velocity` is its flight (a walk, for a lone collider).
    static void carry(eng::GameObject& o, Carrier c, eng::Vec2 velocity) {
        switch (c) {
            case Carrier::DynamicBody: o.add<eng::RigidBody>(eng::BodyType::Dynamic).setVelocity(velocity); break;
            case Carrier::KinematicBody: o.add<eng::RigidBody>(eng::BodyType::Kinematic).setVelocity(velocity); break;
            case Carrier::ColliderOnly:
                if (velocity.x != 0.0f || velocity.y != 0.0f) o.add<Walker>(velocity);
                break;
        }
    }

    eng::GameObject& monster(std::string name, eng::Vec2 at, Carrier c = Carrier::KinematicBody,
                             ContactSpy::Reaction react = {}) {
        auto& o = app.scene().spawn(std::move(name));
        o.setPosition(at);
        o.add<eng::BoxCollider>(
            eng::BoxCollider::Settings{.size = {0.3f, 0.3f}, .category = kMonster, .mask = kBullet | kPlayer});
        carry(o, c, {});
        o.add<ContactSpy>(hits, std::move(react));
        return o;
    }

    eng::GameObject& bullet(std::string name, eng::Vec2 at, Carrier c = Carrier::DynamicBody, eng::Vec2 velocity = {},
                            ContactSpy::Reaction react = {}) {
        auto& o = app.scene().spawn(std::move(name));
        o.setPosition(at);
        o.add<eng::BoxCollider>(
            eng::BoxCollider::Settings{.size = {0.1f, 0.1f}, .trigger = true, .category = kBullet, .mask = kMonster});
        carry(o, c, velocity);
        o.add<ContactSpy>(hits, std::move(react));
        return o;
    }

    eng::GameObject& player(std::string name, eng::Vec2 at) {
        auto& o = app.scene().spawn(std::move(name));
        o.setPosition(at);
        o.add<eng::BoxCollider>(
            eng::BoxCollider::Settings{.size = {0.3f, 0.3f}, .category = kPlayer, .mask = kMonster});
        o.add<eng::RigidBody>(eng::BodyType::Dynamic);
        o.add<ContactSpy>(hits);
        return o;
    }

    int hitsOn(const std::string& receiver) const {
        int n = 0;
        for (auto& h : hits) n += h.receiver == receiver;
        return n;
    }
};

}  // namespace physics_test
