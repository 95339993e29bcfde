#pragma once
#include <functional>

#include "engine/core/component.h"

namespace eng {
class InputField;
class Slider;
}  // namespace eng

// A slider and a text field bound to the item the item detail panel shows: how many of it to use or
// discard. Opens on the whole held quantity every time it is shown; dragging and typing both end up
// in `count`, which stays within 0..held in every frame.
class Keypad_Slider final : public eng::Component {
public:
    eng::Slider* slider = nullptr;          // found among the children at creation
    eng::InputField* inputField = nullptr;  // found among the children at creation
    float lastSliderValue = 0.0f;
    float lastInputValue = 0.0f;
    int count = 0;

    // The quantity of the item shown in the item detail panel, asked for on every activation. Wired
    // by the scene that owns the panel; without it the dialog holds 0.
    std::function<int()> heldQuantity;

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void takeOver(int value);
};
