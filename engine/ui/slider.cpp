/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a knob. Value
 * changes go through set(), which clamps, stores, updates the anchors and then may notify; pointer
 * input arrives there as a fraction of the track's width.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Slider::awake() { updateVisuals(); }

float Slider::clamp(float v) const {
    if (std::isnan(v)) v = min_;  // a bad number lands on the minimum, never poisons the bar
    if (!(max_ > min_)) v = min_;
    else v = std::min(std::max(v, min_), max_);
    if (whole_) v = std::nearbyint(v);  // halves round to even
    return v;
}

void Slider::set(float v, bool notify) {
    const float next = clamp(v);
    const bool changed = next != value_;
    // Value and anchors are updated before the handler runs, so a handler that reads the slider
    // sees the new state.
    value_ = next;
    updateVisuals();
    if (changed && notify && onChange_) onChange_(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    set(value_, true);
}

void Slider::setRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = min;
    max_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // Also keeps the division below from dividing by zero.
    if (!(max_ > min_)) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // With a range of 10 to 20, t = 0.25 gives 12.5, which set() may still round.
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFillRect(RectTransform* fill) {
    fill_ = fill ? fill->handleAs<RectTransform>() : Handle<RectTransform>();
    updateVisuals();
}

RectTransform* Slider::fillRect() const { return fill_.get(); }

void Slider::setHandleRect(RectTransform* handle) {
    handle_ = handle ? handle->handleAs<RectTransform>() : Handle<RectTransform>();
    updateVisuals();
}

void Slider::setFromPointer(Vec2 screen) {
    // The track is the fill's parent (the fill stretches over it), else the slider itself.
    const GameObject* track = &gameObject();
    // The fill's own width changes with the value, so measuring against it would shift the scale
    // during a drag.
    if (RectTransform* f = fill_.get(); f && f->gameObject().parent()) track = f->gameObject().parent();
    const RectF r = uiFrameOf(*track).screenRect();
    if (r.w <= 0.0f) return;
    setNormalizedValue((screen.x - r.x) / r.w);
}

// Only anchors are driven. At t = 0.25 the fill's anchors span the left quarter of its parent,
// while the knob's meet at that point in x, so its width comes from its own size.
void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        f->setAnchorMin({0.0f, 0.0f});
        f->setAnchorMax({t, 1.0f});
    }
    if (RectTransform* h = handle_.get()) {
        h->setAnchorMin({t, 0.0f});
        h->setAnchorMax({t, 1.0f});
    }
}

}  // namespace eng
