#pragma once
// Internal to engine/physics: the one header that brings Box2D in. Game code sees only the
// components and PhysicsWorld, whose headers forward-declare what they hold.
#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

// One Box2D body and the object it stands for. Owned by PhysicsWorld; a RigidBody or a collider
// without one holds a pointer to it for as long as the body exists.
struct PhysicsBody {
    b2Body* body = nullptr;
    Handle<GameObject> object;
    // Where object and body last agreed. The game moving the object shows as a difference on the
    // object side (teleport before the step); the step moving the body shows on the body side.
    Vec2 syncedObject{};
    b2Vec2 syncedBody{0.0f, 0.0f};
    // A moveTo for the next step: the body sweeps there by velocity, then gets its own velocity back.
    bool moving = false;
    b2Vec2 moveTarget{0.0f, 0.0f};
    b2Vec2 velocityBeforeMove{0.0f, 0.0f};
};

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace eng
