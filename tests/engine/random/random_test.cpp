/*
 * Checks the random sources with fixed seeds, so every run sees the same rolls. The range tests
 * look at bounds and coverage, the seed test compares whole sequences, and the last one swaps an
 * app's source for a script and back again.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "tests/support/case_names.h"

namespace {

struct IntRangeCase {
    const char* name;
    int lo, hi;
};
void PrintTo(const IntRangeCase& c, std::ostream* os) { *os << c.name; }
constexpr IntRangeCase kIntRanges[] = {
    {"Die", 1, 7},
    {"NegativeToPositive", -3, 3},
    {"SingleValue", 5, 6},
    {"WholeIntRange", INT_MIN, INT_MAX},
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

// Half-open: hi itself never comes, and every value below it does, for spans the game rolls.
TEST_P(RandomIntRange, StaysInTheHalfOpenRange) {
    const auto& c = GetParam();
    eng::SeededRandom r(11);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = r.rangeInt(c.lo, c.hi);
        ASSERT_GE(v, c.lo);
        ASSERT_LT(v, c.hi);
        seen.insert(v);
    }
    // Only short spans can be expected to fill up in 4000 rolls; Die must yield all 6 values from
    // 1 to 6. The span is taken in long long because INT_MAX - INT_MIN does not fit an int, and
    // the plain int subtraction runs only once the span is known to be 16 or less.
    if (static_cast<long long>(c.hi) - c.lo <= 16) { EXPECT_EQ(seen.size(), std::size_t(c.hi - c.lo)); }
}
INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange, ::testing::ValuesIn(kIntRanges), test_support::CaseName());

TEST(Random, EmptyOrReversedIntRangeGivesItsLowEnd) {
    eng::SeededRandom r;
    EXPECT_EQ(r.rangeInt(4, 4), 4);
    EXPECT_EQ(r.rangeInt(9, 2), 9);
}

TEST(Random, FloatsStayInTheClosedRange) {
    eng::SeededRandom r(3);
    for (int i = 0; i < 4000; ++i) {
        const float v = r.rangeFloat(-0.1f, 0.1f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 0.1f);
    }
    EXPECT_EQ(r.rangeFloat(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedReplaysTheSameRolls) {
    eng::SeededRandom a(42), b(42), other(43);
    std::vector<float> ra, rb, ro;
    for (int i = 0; i < 8; ++i) {
        ra.push_back(a.rangeFloat(0, 100));
        rb.push_back(b.rangeFloat(0, 100));
        ro.push_back(other.rangeFloat(0, 100));
    }
    EXPECT_EQ(ra, rb);
    EXPECT_NE(ra, ro);
    a.seed(42);
    // Eight rolls have been taken by now, so only a full restart of the sequence can give the
    // first value again.
    EXPECT_EQ(a.rangeFloat(0, 100), ra[0]);
}

TEST(Random, AScriptedSourceReplacesTheAppsUntilRemoved) {
    eng::App app{eng::App::headless({.seed = 7})};
    eng::ScriptedRandom scripted;
    scripted.pushInt(3);
    scripted.pushFloat(0.75f);
    app.setRandom(&scripted);
    EXPECT_EQ(app.random().rangeInt(0, 10), 3);
    EXPECT_EQ(app.random().rangeFloat(0, 1), 0.75f);
    EXPECT_EQ(app.random().rangeInt(2, 10), 2) << "an empty script falls back to the low end";
    app.setRandom(nullptr);
    eng::SeededRandom same(7);
    // The app was seeded with 7 and its next roll equals the first roll of a fresh source with
    // that seed, so the scripted calls used up nothing from it.
    EXPECT_EQ(app.random().rangeInt(0, 1000000), same.rangeInt(0, 1000000)) << "back on the seeded source";
}

}  // namespace
