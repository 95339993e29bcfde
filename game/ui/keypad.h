#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/component.h"

namespace eng {
class InputField;
}

// A quantity field with plus, minus, minimum and maximum buttons (machine and craft recipe panels).
// The buttons only write the text; `count` follows from the text in the next update, and callers
// read `count`. Text that does not read as a number (a lone minus while typing) is ignored for that
// frame.
class Keypad final : public eng::Component {
public:
    static constexpr int lowerBound = 0;
    static constexpr int upperBound = 9999;

    eng::InputField* inputField = nullptr;  // found among the children at creation
    int count = 0;
    int limit = 0;  // what Max writes

    void awake() override;
    void update() override;

    void Plus();
    void Minus();
    void Min();
    void Max();
};

// Decimal text as a quantity: nothing for text that is not a number; numbers too large (or too small)
// for 32 bits read as the largest (smallest) value, since callers clamp them anyway.
std::optional<std::int32_t> ParseQuantity(std::string_view text);
