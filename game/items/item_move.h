#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng
class SFX;

// The pick-up sprite of a drop, a member of the stage's "Items" pool. The drop roller sets `speed`
// and `sprite`, places it at the dying monster and switches it on; it flies to the character, plays
// the pick-up sound once it is within 0.3 of the character horizontally, fades and switches itself
// off (back to the pool). Only a show: the item was added to the inventory by the drop roller.
//
// The character's position is taken once, at the first activation; later flights of the same member
// reuse it. Needs a Sprite on its object. A speed or a distance that would make a duration zero or
// not finite flies and fades at once instead of hanging.
class ItemMove final : public eng::Component {
public:
    static constexpr float flightTime = 1.0f;
    static constexpr float fadeTime = 0.5f;
    static constexpr float kPickupGap = 0.3f;
    static constexpr float kJitter = 50.0f;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void Close();

    float speed = 0.0f;
    std::string sprite;
    eng::Handle<eng::GameObject> player;
    eng::Vec2 target{};
    float distance = 0.0f;
    float jitter = 0.0f;
    eng::Tween flight;
    bool fading = false;
    bool started = false;

    // flightTime / speed x ((jitter + 100) / 100) / distance, or 0 when that is not a finite
    // positive number.
    static float FlightSeconds(float speed, float jitter, float distance);
    // fadeTime / speed, or 0 likewise.
    static float FadeSeconds(float speed);

private:
    void TakeTarget();

    eng::Sprite* renderer_ = nullptr;
    eng::Handle<SFX> sfx_;
    bool targetTaken_ = false;
    eng::Tween fade_;
};
