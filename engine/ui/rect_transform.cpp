/*
 * Anchors, pivot and size are stored here, but the position goes to the game object's local
 * position, which rectIn reads back.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

void RectTransform::setAnchoredPosition(Vec2 p) { gameObject().setLocalPosition(p); }

// The pivot is kept: with no size or offset it cancels out of rectIn.
void RectTransform::stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    size_ = {0, 0};
    setAnchoredPosition({0, 0});
}

void RectTransform::place(Vec2 anchor, Vec2 pos, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    size_ = size;
    setAnchoredPosition(pos);
}

Vec2 RectTransform::pivotIn(RectF parent) const {
    const RectF r = rectIn(parent);
    return {r.x + r.w * pivot_.x, r.y + r.h * pivot_.y};
}

RectF RectTransform::screenRect() const { return uiFrameOf(gameObject()).screenRect(); }

}  // namespace eng
