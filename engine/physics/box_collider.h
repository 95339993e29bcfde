#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace eng {

// An axis-aligned box around the object's position. Sizes are in world units and full extents;
// the object's scale does not change them. A side below kMinSize (or not a number) counts as
// kMinSize, because Box2D cannot collide a box without area.
class BoxCollider final : public Collider {
public:
    static constexpr float kMinSize = 0.01f;

    struct Settings {
        Vec2 size{1.0f, 1.0f};
        Vec2 offset{};
        bool trigger = false;
        std::uint16_t category = 0x0001;
        std::uint16_t mask = kAllCategories;
    };

    BoxCollider() : BoxCollider(Settings{}) {}
    explicit BoxCollider(const Settings& s);

    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    // A collider in the world is rebuilt by these, so its contacts start fresh.
    void setSize(Vec2 size);
    void setOffset(Vec2 offset);

protected:
    Box box() const override;

private:
    Vec2 size_;
    Vec2 offset_;
};

}  // namespace eng
