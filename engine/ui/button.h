#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace eng {

// A tap target. The taps land on a graphic that receives them (usually the Image on the same
// object); the button clicks when press and release happen on it (see UiSystem). A button that is
// not interactable, or whose component is disabled, clicks nothing. Handlers run in the order they
// were added.
class Button final : public Component {
public:
    void onClick(std::function<void()> handler);
    // For rows of buttons bound to one handler: `arg` is passed on every click.
    void onClickInt(std::function<void(int)> handler, int arg);
    void clearHandlers() { handlers_.clear(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // Runs the handlers as a tap would, if the button can be clicked now.
    void click();

private:
    std::vector<std::function<void()>> handlers_;
    bool interactable_ = true;
};

}  // namespace eng
