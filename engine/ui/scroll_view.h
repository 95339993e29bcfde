#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class RectTransform;

// A viewport over a larger content node (a direct child): the node's own rectangle clips everything
// under it, for drawing and for taps. Dragging moves the content with the pointer, vertically by
// default, and never further than to show its first or last edge; content that fits is not moved.
class ScrollView final : public Component {
public:
    void setContent(RectTransform* content);
    RectTransform* content() const;
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void setDirections(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

    // Moves the content by a pointer movement in logical screen pixels, within its limits.
    void scrollBy(Vec2 screenDelta);

private:
    Handle<RectTransform> content_;
    bool horizontal_ = false, vertical_ = true;
};

}  // namespace eng
