#include "game/ui/keypad_slider.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/data/num.h"
#include "game/ui/keypad.h"

void Keypad_Slider::awake() {
    slider = gameObject().getInChildren<eng::Slider>(true);
    inputField = gameObject().getInChildren<eng::InputField>(true);
    if (!slider || !inputField)
        eng::log::warnOnce("Keypad_Slider:" + gameObject().name(), "ui",
                           "quantity slider '{}' needs a slider and a text field among its children",
                           gameObject().name());
}

// Every opening starts on the whole held quantity of the item shown.
void Keypad_Slider::onEnable() {
    if (!slider || !inputField) return;
    const int held = std::max(0, heldQuantity ? heldQuantity() : 0);
    slider->setRange(0.0f, float(held));
    count = held;
    lastSliderValue = lastInputValue = float(held);
    slider->setValueWithoutNotify(float(held));
    inputField->setText(std::to_string(held));
}

void Keypad_Slider::takeOver(int value) {
    count = value;
    lastSliderValue = lastInputValue = float(value);
}

void Keypad_Slider::update() {
    if (!slider || !inputField) return;
    if (inputField->text().empty()) inputField->setText("0");
    if (slider->value() != lastSliderValue) {
        takeOver(TruncToInt(slider->value()));
        inputField->setText(std::to_string(count));
        return;
    }
    const auto typed = ParseQuantity(inputField->text());
    if (!typed || float(*typed) == lastInputValue) return;
    // The use and discard dialogs read `count` in this very frame, so a typed quantity outside what
    // is held is brought back at once, text and slider included, not one frame later.
    const int held = std::max(0, TruncToInt(slider->maxValue()));
    const int value = std::clamp(*typed, 0, held);
    takeOver(value);
    slider->setValueWithoutNotify(float(value));
    if (value != *typed) inputField->setText(std::to_string(value));
}
