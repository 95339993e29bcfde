/*
 * Keeps size and offset exactly as they were set and cleans them only in box(), which the base
 * class's rebuild reaches through the world.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// std::max alone would let NaN or infinity through; a side of -3 gives 0.01.
float side(float s) { return std::isfinite(s) ? std::max(s, BoxCollider::kMinSize) : BoxCollider::kMinSize; }
float shift(float o) { return std::isfinite(o) ? o : 0.0f; }
}  // namespace

BoxCollider::BoxCollider(const Settings& s)
    : Collider(s.trigger, s.category, s.mask), size_(s.size), offset_(s.offset) {}

void BoxCollider::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    rebuild();
}

void BoxCollider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    rebuild();
}

Collider::Box BoxCollider::box() const {
    return {{side(size_.x) * 0.5f, side(size_.y) * 0.5f}, {shift(offset_.x), shift(offset_.y)}};
}

}  // namespace eng
