/*
 * Plain value types for 2D vectors and colours, plus a scalar interpolation, none of which checks
 * ranges.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Scales each axis on its own and is not a dot product: (2, 3) * (4, 5) gives (8, 15).
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    // Compares floats exactly, so values that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float length() const { return std::sqrt(x * x + y * y); }
};

// Colour with float channels in 0..1, the form the tweens interpolate. 8-bit input goes through fromBytes.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    // Nothing is clamped: 51 gives 0.2, but 510 gives 2.0.
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// t outside 0..1 extrapolates: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace eng
