#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class GameObject;
class Label;

enum class ContentType { Standard, IntegerNumber };

// A one-line text field. A tap focuses it (UiSystem); while focused it takes the text typed each
// frame and Backspace (the last character goes), and Enter or a tap elsewhere ends the focus.
// The text can be read and set from code at any time, also while focused. Whatever arrives, typed or
// set, is filtered the same way: no control characters, for integer content only digits and a
// leading minus, and at most `characterLimit` characters (0: no limit). The text shows on the text
// label, in plain mode, with a bar while focused; the placeholder shows while the text is empty.
class InputField final : public Component {
public:
    void awake() override;
    void onDisable() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void setTextLabel(Label* label);
    void setPlaceholder(GameObject* placeholder);

    bool focused() const { return focused_; }
    // Input as the player types it: appended at the end, filtered like setText.
    void type(std::string_view utf8);
    void backspace();

private:
    friend class UiSystem;
    void setFocused(bool on);
    // Appends the acceptable part of `utf8` to `out`.
    void appendFiltered(std::string& out, std::string_view utf8) const;
    void refreshDisplay();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int limit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    Handle<Label> label_;
    Handle<GameObject> placeholder_;
};

}  // namespace eng
