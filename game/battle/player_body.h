#pragma once
#include "engine/core/component.h"

// Flags a solid contact of the character's body. The filter of the body lets only monsters touch
// it; the flag is set inside the contact dispatch after the physics step and acted on by Player in
// the next per-frame call.
class PlayerBody final : public eng::Component {
public:
    void onContactBegin(eng::Collider& self, eng::Collider& other) override;

    bool collisionState = false;
};
