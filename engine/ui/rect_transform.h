#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

// The rectangle of an interface node, in logical pixels with y growing downwards.
//
// Anchors and pivot are fractions of the parent's rectangle, (0, 0) its top-left and (1, 1) its
// bottom-right. The anchored position is the object's local position: the offset of the pivot from
// the anchor point. `size` is the size when both anchors coincide and is added to the stretched span
// when they differ (size (0, 0) with anchors (0, 0)-(1, 1) fills the parent). The object's local scale
// scales the node and its subtree around the pivot; a scale of 0 draws and hits nothing.
// A node without a RectTransform takes its parent's rectangle.
class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 size() const { return size_; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    void setPivot(Vec2 p) { pivot_ = p; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 anchoredPosition() const { return gameObject().localPosition(); }
    void setAnchoredPosition(Vec2 p);

    // Convenience for the common cases.
    void stretch();                                // fill the parent exactly
    void place(Vec2 anchor, Vec2 pos, Vec2 size);  // anchor and pivot at `anchor`

    // This node's rectangle inside `parent`, before scaling.
    // Inline: the interface walk asks for every node of every shown canvas, every frame.
    RectF rectIn(RectF parent) const {
        const float ax0 = parent.x + parent.w * anchorMin_.x, ay0 = parent.y + parent.h * anchorMin_.y;
        const float ax1 = parent.x + parent.w * anchorMax_.x, ay1 = parent.y + parent.h * anchorMax_.y;
        const float w = (ax1 - ax0) + size_.x, h = (ay1 - ay0) + size_.y;
        const Vec2 pos = anchoredPosition();
        // The anchor point of the pivot lies between the two anchors, at the pivot's fraction.
        const float px = ax0 + (ax1 - ax0) * pivot_.x + pos.x, py = ay0 + (ay1 - ay0) * pivot_.y + pos.y;
        return {px - w * pivot_.x, py - h * pivot_.y, w, h};
    }
    // The pivot point of `rectIn(parent)`.
    Vec2 pivotIn(RectF parent) const;

    // Where the node is drawn now, walking up the tree (see UiSystem for the per-frame walk).
    RectF screenRect() const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_{100.0f, 100.0f};
};

}  // namespace eng
