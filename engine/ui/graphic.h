#pragma once
#include "engine/core/component.h"

namespace eng {

class Renderer;
struct UiFrame;

// Something an interface node draws (Image, Label). The UI system calls drawUi in tree order while
// the node's canvas is drawn; it only draws, never changes objects.
class Graphic : public Component {
public:
    virtual void drawUi(Renderer& renderer, const UiFrame& frame) = 0;

    // Taps stop at the topmost graphic that receives them; the others let them through.
    bool receivesTaps() const { return receivesTaps_; }
    void setReceivesTaps(bool on) { receivesTaps_ = on; }

protected:
    explicit Graphic(bool receivesTaps) : receivesTaps_(receivesTaps) {}

private:
    bool receivesTaps_;
};

}  // namespace eng
