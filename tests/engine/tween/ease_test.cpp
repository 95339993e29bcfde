/*
 * Checks evaluateEase in two ways: sampled points inside the curve are compared with reference
 * values within a tolerance, and the ends and out-of-range input are compared exactly.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/case_names.h"

namespace {

using eng::Ease;

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// Reference values from the textbook formulas, computed in double precision.
constexpr EaseCase kEaseTable[] = {
    {"LinearQuarter", Ease::Linear, 0.25f, 0.25f},
    {"LinearThreeQuarters", Ease::Linear, 0.75f, 0.75f},
    {"OutQuadQuarter", Ease::OutQuad, 0.25f, 0.4375f},
    {"OutQuadHalf", Ease::OutQuad, 0.5f, 0.75f},
    {"OutQuadThreeQuarters", Ease::OutQuad, 0.75f, 0.9375f},
    {"OutBackQuarter", Ease::OutBack, 0.25f, 0.817410f},
    {"OutBackHalf", Ease::OutBack, 0.5f, 1.087697f},
    {"OutBackNearItsPeak", Ease::OutBack, 0.58f, 1.100004f},
    {"OutBackThreeQuarters", Ease::OutBack, 0.75f, 1.064137f},
    {"OutSineQuarter", Ease::OutSine, 0.25f, 0.382683f},
    {"OutSineHalf", Ease::OutSine, 0.5f, 0.707107f},
    {"OutSineThreeQuarters", Ease::OutSine, 0.75f, 0.923880f},
    {"InOutSineQuarter", Ease::InOutSine, 0.25f, 0.146447f},
    {"InOutSineHalf", Ease::InOutSine, 0.5f, 0.5f},
    {"InOutSineThreeQuarters", Ease::InOutSine, 0.75f, 0.853553f},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheTextbookCurve) {
    const auto& c = GetParam();
    // The table is rounded to six decimals and the result is a float, so an exact comparison would
    // fail on rounding alone.
    EXPECT_NEAR(eng::evaluateEase(c.ease, c.t), c.expected, 2e-6f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTable, ::testing::ValuesIn(kEaseTable), test_support::CaseName());

TEST(Ease, EndsAreExactAndOutOfRangeInputIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The curves are listed by hand; a new one has to be added here to be covered.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutSine, Ease::InOutSine}) {
        EXPECT_EQ(eng::evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(eng::evaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(eng::evaluateEase(e, -3.0f), 0.0f);
        EXPECT_EQ(eng::evaluateEase(e, 7.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp has to handle it deliberately to give 0.
        EXPECT_EQ(eng::evaluateEase(e, nan), 0.0f);
    }
}

}  // namespace
