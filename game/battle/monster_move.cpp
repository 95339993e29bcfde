#include "game/battle/monster_move.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"

void MonsterMove::fixedUpdate() {
    // A speed that is not a number would carry the object to NaN, where it never passes the despawn
    // line and the stage never ends.
    if (!std::isfinite(speed)) return;
    eng::GameObject& o = gameObject();
    const eng::Vec2 p = o.position();
    const eng::Vec2 next{p.x - speed * time().fixedDeltaTime, p.y};
    if (auto* body = o.get<eng::RigidBody>(); body && body->isActiveAndEnabled() && body->inWorld()) body->moveTo(next);
    else o.setPosition(next);
}
