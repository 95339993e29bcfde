#pragma once
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

// The orthographic camera of the stage. World units, y up; the world point `position` sits at the
// centre of the logical screen and one unit is `pixelsPerUnit` logical pixels.
//
// 200 pixels per unit makes the 720 x 1280 screen 3.6 x 6.4 units: x from -1.8 to 1.8, y from -3.2
// to 3.2 with the camera at the origin. The stage is laid out for that view: the character stands
// near x -0.8, monsters enter beyond x 1.6 on the right, and things past x -1.75 have left the screen.
class Camera {
public:
    static constexpr float kDefaultPixelsPerUnit = 200.0f;

    Vec2 position{};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    Vec2 worldToScreen(Vec2 world) const {
        return {kLogicalWidth * 0.5f + (world.x - position.x) * pixelsPerUnit,
                kLogicalHeight * 0.5f - (world.y - position.y) * pixelsPerUnit};
    }
    Vec2 screenToWorld(Vec2 screen) const {
        return {position.x + (screen.x - kLogicalWidth * 0.5f) / pixelsPerUnit,
                position.y - (screen.y - kLogicalHeight * 0.5f) / pixelsPerUnit};
    }
    // The screen rectangle of a world box given by its centre and size. Negative sizes stay negative
    // (mirrored drawing); a positive height still grows upwards in the world.
    RectF worldBoxToScreen(Vec2 centre, Vec2 size) const {
        const Vec2 c = worldToScreen(centre);
        const float w = size.x * pixelsPerUnit, h = size.y * pixelsPerUnit;
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
    // Half the visible extent in world units.
    Vec2 halfExtent() const { return {kLogicalWidth * 0.5f / pixelsPerUnit, kLogicalHeight * 0.5f / pixelsPerUnit}; }
};

}  // namespace eng
