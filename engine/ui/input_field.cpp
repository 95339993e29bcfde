/*
 * Keeps a filtered string and mirrors it onto a label and a placeholder. Text from setText and
 * type passes through appendFiltered, and each change of text or focus ends in refreshDisplay.
 * Focus itself is handed out by UiSystem, which calls the private setFocused, so code here gives
 * it up through UiSystem::focus.
 */
#include "engine/ui/input_field.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"

namespace eng {

void InputField::awake() { refreshDisplay(); }

void InputField::onDisable() {
    // A hidden field keeps no focus: its typing would go nowhere visible.
    if (focused_) app().service<UiSystem>().focus(nullptr);
}

void InputField::setText(std::string_view text) {
    std::string next;
    appendFiltered(next, text);
    if (next == text_) return;
    text_ = std::move(next);
    refreshDisplay();
}

void InputField::setContentType(ContentType t) {
    contentType_ = t;
    // Setting the text to itself runs it through the new filter: "12a" becomes "12" for integer
    // content. What is dropped does not come back when the type changes again.
    setText(std::string(text_));
}

void InputField::setCharacterLimit(int limit) {
    limit_ = limit > 0 ? limit : 0;
    setText(std::string(text_));
}

void InputField::setTextLabel(Label* label) {
    label_ = label ? label->handleAs<Label>() : Handle<Label>();
    if (label) label->setRichText(false);  // typed '<' stays a character
    refreshDisplay();
}

void InputField::setPlaceholder(GameObject* placeholder) {
    placeholder_ = placeholder ? placeholder->handle() : Handle<GameObject>();
    refreshDisplay();
}

void InputField::type(std::string_view utf8) {
    if (utf8.empty()) return;
    std::string next = text_;
    appendFiltered(next, utf8);
    if (next == text_) return;
    text_ = std::move(next);
    refreshDisplay();
}

void InputField::backspace() {
    if (text_.empty()) return;
    popUtf8(text_);
    refreshDisplay();
}

void InputField::setFocused(bool on) {
    if (focused_ == on) return;
    focused_ = on;
    refreshDisplay();
}

void InputField::appendFiltered(std::string& out, std::string_view utf8) const {
    // Characters already in `out` count towards the limit, in code points, not bytes: with a limit
    // of 5, typing "4567" after "123" gives "12345".
    std::size_t count = decodeUtf8(out).size();
    for (char32_t cp : decodeUtf8(sanitizeUtf8(utf8))) {
        if (limit_ > 0 && count >= std::size_t(limit_)) break;
        if (cp < 0x20 || cp == 0x7F) continue;
        if (contentType_ == ContentType::IntegerNumber) {
            const bool digit = cp >= U'0' && cp <= U'9';
            // Tested against what was accepted so far, not the input position: "a-5" gives "-5",
            // while "1-2" gives "12".
            const bool sign = cp == U'-' && out.empty();
            if (!digit && !sign) continue;
        }
        appendUtf8(out, cp);
        ++count;
    }
}

void InputField::refreshDisplay() {
    // The bar goes to the label alone and never enters text_, so text() and the limit don't see
    // it.
    if (Label* l = label_.get()) l->setText(focused_ ? text_ + "|" : text_);
    // Focus hides the placeholder even while the text is still empty.
    if (GameObject* p = placeholder_.get()) p->setActive(text_.empty() && !focused_);
}

}  // namespace eng
