#pragma once
#include "engine/core/component.h"

// Walks its object to the left at `speed` units per second, once per physics step. Monsters carry
// it, and so do their death particles, so that a burst drifts with the ground it died on.
// With a rigid body on the object the body is moved (so solid contacts push instead of overlap);
// otherwise the object itself.
class MonsterMove final : public eng::Component {
public:
    void fixedUpdate() override;

    float speed = 0.0f;
};
