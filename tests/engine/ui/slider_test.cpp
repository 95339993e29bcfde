/*
 * Checks a slider's value rules, its notifications, the fill it sizes and its response to the
 * pointer. The fixture builds a bar with a nested fill and records each reported value in a list.
 * Tests set values in code or feed pointer input and run frames, then compare the value, the list
 * or the fill's rectangle.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/image.h"
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace {

// The track spans x 100 to 500 and y 100 to 120 on screen, and the pointer tests derive their
// positions from that. Both pointers refer to components owned by the scene.
class SliderTest : public uitest::UiScene {
protected:
    eng::Slider* slider = nullptr;
    eng::RectTransform* fill = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        UiScene::SetUp();
        auto& root = canvas("root");
        auto& bar = node(root, "bar", {100, 100, 400, 20});
        bar.add<eng::Image>();
        auto& area = node(bar, "Fill Area", {0, 0, 400, 20});
        auto& f = area.addChild("Fill");
        fill = &f.add<eng::RectTransform>();
        fill->stretch();
        f.add<eng::Image>();
        slider = &bar.add<eng::Slider>();
        slider->setFillRect(fill);
        slider->onValueChanged([this](float v) { changes.push_back(v); });
    }
};

struct ClampCase {
    const char* name;
    float min, max;
    bool whole;
    float set, want;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
// When max is below min, the minimum wins: 3 in the range 5 to 1 gives 5. NaN also falls back to
// the minimum, which is 1 in that case so that a plain zero would fail.
const ClampCase kClamps[] = {
    {"Inside", 0, 10, false, 3.6f, 3.6f},
    {"AboveMax", 0, 10, false, 12, 10},
    {"BelowMin", 0, 10, false, -2, 0},
    {"WholeRoundsHalfToEven", 0, 10, true, 2.5f, 2},
    {"WholeRoundsUp", 0, 10, true, 3.6f, 4},
    {"EmptyRange", 0, 0, false, 5, 0},
    {"MaxBelowMin", 5, 1, false, 3, 5},
    {"Nan", 1, 10, false, std::numeric_limits<float>::quiet_NaN(), 1},
    {"Infinity", 0, 10, false, std::numeric_limits<float>::infinity(), 10},
};
class SliderClamp : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, SettingTheValueClampsIt) {
    const auto& c = GetParam();
    // The range goes in before the value, since a value is clamped against the range in force when
    // it is set.
    slider->setRange(c.min, c.max);
    slider->setWholeNumbers(c.whole);
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want);
}
INSTANTIATE_TEST_SUITE_P(Table, SliderClamp, ::testing::ValuesIn(kClamps), test_support::CaseName());

TEST_F(SliderTest, ChangingTheRangeClampsTheValueAgain) {
    slider->setMaxValue(100);
    slider->setValue(80);
    slider->setMaxValue(50);  // a maximum that fell, as after losing a bonus
    EXPECT_FLOAT_EQ(slider->value(), 50);
    // The minimum now exceeds the maximum of 50, and the value follows the minimum.
    slider->setMinValue(60);
    EXPECT_FLOAT_EQ(slider->value(), 60);
    slider->setRange(0, 0);  // no monster: "0/0"
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Raising the maximum to 100 reported nothing, because the value did not move.
    EXPECT_EQ(changes, (std::vector<float>{80, 50, 60, 0}));
}

TEST_F(SliderTest, OnlyRealChangesNotify) {
    slider->setMaxValue(10);
    slider->setValue(4);
    slider->setValue(4);
    slider->setValueWithoutNotify(6);
    // The silent change to 6 is stored but leaves no entry, and neither does the repeated 4.
    EXPECT_EQ(changes, (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(slider->value(), 6);
}

TEST_F(SliderTest, FillFollowsTheValue) {
    slider->setRange(0, 200);
    slider->setValue(50);
    frame();
    const eng::RectF r = fill->screenRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    // 50 of 200 is a quarter of the 400 px track, growing from its left edge.
    EXPECT_FLOAT_EQ(r.w, 100);
}

TEST_F(SliderTest, DragMapsThePointerOnTheTrack) {
    slider->setRange(0, 7);
    slider->setWholeNumbers(false);
    // x 300 lies (300 - 100) / 400 = 0.5 along the track, and half of 7 is 3.5. Whole numbers are
    // off so that this is not rounded.
    input->pointerDown({100 + 400 * 0.5f, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 3.5f);
    input->pointerMove({50, 300});  // beyond the left end while still held
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The release position still counts: x 600 is past the right end and clamps to the maximum.
    input->pointerUp({600, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    input->pointerMove({300, 110});  // released: no more dragging
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

TEST_F(SliderTest, AProgressBarIgnoresThePointer) {
    slider->setInteractable(false);
    slider->setValue(0.25f);
    // This point lies three quarters along the track, so a slider that reacted would leave 0.25.
    tap({400, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

}  // namespace
