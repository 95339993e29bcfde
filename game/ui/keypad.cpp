#include "game/ui/keypad.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"

std::optional<std::int32_t> ParseQuantity(std::string_view text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    auto [end, ec] = std::from_chars(first, last, value);
    if (end != last || first == last) return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<std::int32_t>::min()
                                   : std::numeric_limits<std::int32_t>::max();
    if (ec != std::errc()) return std::nullopt;
    return value;
}

void Keypad::awake() {
    inputField = gameObject().getInChildren<eng::InputField>(true);
    if (!inputField)
        eng::log::warnOnce("Keypad:" + gameObject().name(), "ui", "keypad '{}' has no text field", gameObject().name());
}

// Callers multiply `count` by prices and run counts, so it never leaves 1..9999 after an update,
// whatever was typed; the text follows so the player sees the quantity that will be used.
void Keypad::update() {
    if (!inputField) return;
    if (inputField->text().empty()) inputField->setText("1");
    const auto typed = ParseQuantity(inputField->text());
    if (!typed) return;  // a lone minus while typing: keep the last count
    count = *typed;
    if (count <= lowerBound) {
        count = 1;
        inputField->setText("1");
    } else if (count > upperBound) {
        count = upperBound;
        inputField->setText(std::to_string(upperBound));
    }
}

void Keypad::Plus() {
    if (inputField && count + 1 < upperBound) inputField->setText(std::to_string(count + 1));
}

void Keypad::Minus() {
    if (inputField && count - 1 > lowerBound) inputField->setText(std::to_string(count - 1));
}

void Keypad::Min() {
    if (inputField) inputField->setText("1");
}

void Keypad::Max() {
    if (inputField) inputField->setText(std::to_string(limit));
}
