#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace eng {

void Button::onClick(std::function<void()> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

void Button::onClickInt(std::function<void(int)> handler, int arg) {
    if (handler) handlers_.push_back([h = std::move(handler), arg] { h(arg); });
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // A copy: a handler may add or clear handlers of this very button.
    auto handlers = handlers_;
    for (auto& h : handlers) h();
}

}  // namespace eng
