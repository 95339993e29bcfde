#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle whose right anchor follows the
// value (the fill stretches over its parent, the track). Every way of setting the value clamps it to
// the range (and rounds it with whole numbers); changing the range clamps the value again. With
// the maximum below the minimum the value sits at the minimum. Dragging maps the pointer's x on the
// track to the value. Not interactable, it is a plain progress bar.
class Slider final : public Component {
public:
    void awake() override;

    float value() const { return value_; }
    // Calls the change handler when the clamped value differs from the old one.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    // 0..1 along the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onValueChanged(std::function<void(float)> handler) { onChange_ = std::move(handler); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    // The fill: its anchors are driven, so its own anchor settings are overwritten. May be null.
    void setFillRect(RectTransform* fill);
    RectTransform* fillRect() const;
    // An optional knob whose anchors sit at the value.
    void setHandleRect(RectTransform* handle);

    // Sets the value from a pointer position in logical screen pixels (drags call this).
    void setFromPointer(Vec2 screen);

private:
    float clamp(float v) const;
    void set(float v, bool notify);
    void updateVisuals();

    float value_ = 0.0f, min_ = 0.0f, max_ = 1.0f;
    bool whole_ = false;
    bool interactable_ = true;
    std::function<void(float)> onChange_;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
};

}  // namespace eng
