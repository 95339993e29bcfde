#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class App;
class WorldText;
}  // namespace eng

// The number (or "MISS") that rises and fades over a monster or the character after each blow.
// Made by Create from the template GameAssets.pfDamagePopup and destroyed by itself once faded;
// popups are not pooled. Everything runs on game time: a paused game freezes them.
//
// Needs a WorldText on its object.
class DamagePopup final : public eng::Component {
public:
    static constexpr float kLife = 0.55f;
    static constexpr float kRise = 0.5f;  // units per second
    static constexpr float kFade = 3.0f;  // alpha per second, once life is over
    static constexpr int kOrderMax = 30000;
    static constexpr int kNormal = 0;
    static constexpr int kCritical = 1;
    static constexpr const char* kMissText = "MISS";
    static constexpr const char* kMonsterColor = "#FF7B00";
    static constexpr const char* kCriticalColor = "#FF0000";
    static constexpr const char* kCharacterColor = "#bb22dd";

    // A new popup at (x, y) under the GameAssets holder, set up for `amount`, `kind` (kNormal or
    // kCritical) and whether it is a blow on the character. Null when there is no template to copy
    // (no GameAssets resource installed): the hit goes on without a number.
    static DamagePopup* Create(float x, float y, std::int64_t amount, int kind, bool onCharacter);

    void awake() override;
    void update() override;
    void Setup(std::int64_t amount, int kind, bool onCharacter);

    eng::WorldText* text = nullptr;
    float life = 0.0f;
    eng::Color outlineColor{};
    eng::Color textColor{};
    eng::Vec2 move{};

    // "#RRGGBB" as a fully opaque colour; anything else is white.
    static eng::Color ParseColor(const std::string& html);
};

// The sorting order handed to the newest popup, shared by every popup of one app: 1, 2, ... 30000,
// then 1 again, so a newer number draws over an older one.
struct DamagePopupOrder {
    explicit DamagePopupOrder(eng::App&) {}
    int next();
    int last = 0;
};
