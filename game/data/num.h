#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Every "truncate" of the game rules goes through here. A plain static_cast of a float outside the
// int32 range is undefined behaviour; the rules want the largest (or smallest) int instead, and NaN
// must not leak a garbage value into a stat.
inline std::int32_t TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable as a float; every float below it truncates into range.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Narrows a 64-bit sum or product of quantities and prices back into an int field without wrapping.
inline std::int32_t ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
