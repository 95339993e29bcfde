#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition(); }
void RectTransform::setAnchoredPosition(Vec2 p) { gameObject().setLocalPosition(p); }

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

RectF RectTransform::rectIn(RectF parent) const {
    const float ax0 = parent.x + parent.w * anchorMin_.x, ay0 = parent.y + parent.h * anchorMin_.y;
    const float ax1 = parent.x + parent.w * anchorMax_.x, ay1 = parent.y + parent.h * anchorMax_.y;
    const float w = (ax1 - ax0) + size_.x, h = (ay1 - ay0) + size_.y;
    const Vec2 pos = anchoredPosition();
    // The anchor point of the pivot lies between the two anchors, at the pivot's fraction.
    const float px = ax0 + (ax1 - ax0) * pivot_.x + pos.x, py = ay0 + (ay1 - ay0) * pivot_.y + pos.y;
    return {px - w * pivot_.x, py - h * pivot_.y, w, h};
}

Vec2 RectTransform::pivotIn(RectF parent) const {
    const RectF r = rectIn(parent);
    return {r.x + r.w * pivot_.x, r.y + r.h * pivot_.y};
}

RectF RectTransform::screenRect() const { return uiFrameOf(gameObject()).screenRect(); }

}  // namespace eng
