#pragma once
#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

// Where one interface node sits while the tree is walked, handed from parent to child.
// `local` is the node's rectangle before the scales of it and its parents; `toScreen` maps that space
// to logical screen pixels (scales around the pivots of the node and its parents).
struct UiFrame {
    struct Affine {
        float sx = 1, sy = 1, tx = 0, ty = 0;
        Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    };
    Affine toScreen;
    RectF local{0, 0, float(kLogicalWidth), float(kLogicalHeight)};
    float alpha = 1.0f;                                             // product of the group alphas above and on the node
    bool receivesTaps = true;                                       // false under a group that lets taps through
    RectF clip{0, 0, float(kLogicalWidth), float(kLogicalHeight)};  // scroll views above the node
    RectF childClip = clip;                                         // what the node's children get

    // The node's rectangle on screen; width and height are never negative.
    RectF screenRect() const { return map(local); }
    RectF map(RectF r) const {
        const Vec2 a = toScreen.apply({r.x, r.y}), b = toScreen.apply({r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // Inside the node's rectangle and inside every clip; empty rectangles contain nothing.
    bool hits(Vec2 p) const { return screenRect().contains(p) && clip.contains(p); }
};

inline RectF intersectRects(RectF a, RectF b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace eng
