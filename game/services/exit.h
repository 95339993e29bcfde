#pragma once
#include "engine/core/component.h"

namespace eng {
class Canvas;
class Input;
}  // namespace eng

// The quit dialog: sits on the dialog's object and shows and hides the dialog by its canvas, which
// is hidden until the back key (Escape on a keyboard) is used. Closing the window asks the same
// question. Checks every frame, so the dialog opens also while game time stands still.
class Exit final : public eng::Component {
public:
    void awake() override;  // needs a Canvas on its object
    void update() override { CheckBackKey(); }

    // While the back key is held, when it was pressed this frame (even if already released), or when
    // the window was closed this frame, the dialog is shown.
    // It stays shown after the key is released.
    void CheckBackKey();
    // Button handlers: quit the game (through the app's quit request; the way out saves the record
    // and flushes analytics), or hide the dialog.
    void ExitClick();
    void Close();

    bool shown() const;

private:
    eng::Canvas* canvas_ = nullptr;
    eng::Input* input_ = nullptr;
};
