/*
 * These tests check two conversions to int that saturate at the ends of the range instead of
 * overflowing, one from float and one from a 64-bit integer.
 */
#include "game/data/num.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct TruncCase {
    float in;
    int out;
};
// 2147483648.0f is one above kMax and saturates, while -2147483648.0f is kMin itself. NaN has no
// nearest int and gives 0.
const TruncCase kTrunc[] = {
    {0.0f, 0},
    {-0.0f, 0},
    {1.99f, 1},
    {-1.99f, -1},
    {250.1f, 250},
    {2147483520.0f, 2147483520},  // the largest float below 2^31
    {2147483648.0f, kMax},
    {1e30f, kMax},
    {-2147483648.0f, kMin},
    {-1e30f, kMin},
    {std::numeric_limits<float>::infinity(), kMax},
    {-std::numeric_limits<float>::infinity(), kMin},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(TruncToInt, TruncatesTowardZeroAndSaturates) {
    for (const auto& c : kTrunc) EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
}

TEST(ClampToInt, NarrowsWithoutWrapping) {
    // Widening before the addition matters: kMax + 1 computed in int would overflow.
    EXPECT_EQ(ClampToInt(std::int64_t(kMax) + 1), kMax);
    EXPECT_EQ(ClampToInt(std::int64_t(kMin) - 1), kMin);
    EXPECT_EQ(ClampToInt(-42), -42);
}

}  // namespace
