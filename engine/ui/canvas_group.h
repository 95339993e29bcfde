#pragma once
#include <algorithm>

#include "engine/core/component.h"

namespace eng {

// Fades a subtree: its alpha multiplies the alpha of everything drawn below it (nested groups
// multiply). With blocksTaps off, no graphic of the subtree receives taps; with it on (the default)
// the subtree still catches taps at alpha 0, like any invisible panel lying on top.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a > 0.0f ? std::min(a, 1.0f) : 0.0f; }  // NaN reads as 0
    bool blocksTaps() const { return blocksTaps_; }
    void setBlocksTaps(bool on) { blocksTaps_ = on; }

private:
    float alpha_ = 1.0f;
    bool blocksTaps_ = true;
};

}  // namespace eng
