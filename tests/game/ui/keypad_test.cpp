/*
 * Drives Keypad and Keypad_Slider through their input fields, slider and button methods, and
 * checks that count, text and slider agree. One fixture builds both in a single scene. A test
 * changes a widget, runs a frame so that the component takes the change over, and then reads the
 * result. The slider dialog starts hidden and picks up its quantity when open() shows it, so
 * anything that affects the opening value must be set before that call.
 */
#include "game/ui/keypad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/ui/keypad_slider.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/case_names.h"

namespace {

class KeypadScene : public uishell_test::ShellScene {
protected:
    Keypad* keypad = nullptr;
    eng::InputField* field = nullptr;
    Keypad_Slider* quantity = nullptr;
    eng::InputField* quantityField = nullptr;
    eng::Slider* quantitySlider = nullptr;
    // Read through the heldQuantity callback at the time of the call, so a test can change it
    // between two openings.
    int held = 7;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            auto& root = s.spawn("Root");
            root.add<eng::Canvas>();
            auto& pad = root.addChild("Keypad");
            field = &pad.addChild("Input").add<eng::InputField>();
            field->setContentType(eng::ContentType::IntegerNumber);
            keypad = &pad.add<Keypad>();
            // Well below the typing cap of 9999, so a test can tell which of the two bounds a
            // button uses.
            keypad->limit = 250;

            auto& dialog = root.addChild("Use");
            // Hidden before its component is added, so the first showing happens in open() and a
            // test can still replace heldQuantity beforehand.
            dialog.setActive(false);
            quantitySlider = &dialog.addChild("Slider").add<eng::Slider>();
            quantityField = &dialog.addChild("Input").add<eng::InputField>();
            quantityField->setContentType(eng::ContentType::IntegerNumber);
            quantity = &dialog.add<Keypad_Slider>();
            quantity->heldQuantity = [this] { return held; };
        };
        load();
        frames(1);
    }
    // Replaces the whole text rather than adding to it; the frame is needed because count follows
    // the text only at the next update.
    void type(const std::string& text) {
        field->setText(text);
        frames(1);
    }
    void open() {
        quantity->gameObject().setActive(true);
        frames(1);
    }
};

struct TypedCase {
    const char* name;
    const char* typed;
    int count;
    const char* text;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
// Values are pulled into 1 to 9999 and the text is rewritten to match, so "10000" becomes "9999".
// The eleven-digit rows do not fit in 32 bits and must still land on the bound that matches their
// sign.
constexpr TypedCase kTyped[] = {
    {"NothingIsOne", "", 1, "1"},
    {"ZeroIsOne", "0", 1, "1"},
    {"NegativeIsOne", "-5", 1, "1"},
    {"InRange", "42", 42, "42"},
    {"Largest", "9999", 9999, "9999"},
    {"AboveLargest", "10000", 9999, "9999"},
    {"OverInt32", "99999999999", 9999, "9999"},
    {"BelowInt32", "-99999999999", 1, "1"},
};
// KeypadScene already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeypadTyped : public KeypadScene, public ::testing::WithParamInterface<TypedCase> {};
TEST_P(KeypadTyped, CountAndTextStayWithinOneTo9999InTheSameUpdate) {
    const auto& c = GetParam();
    type(c.typed);
    EXPECT_EQ(keypad->count, c.count);
    EXPECT_EQ(field->text(), c.text);
}
INSTANTIATE_TEST_SUITE_P(Table, KeypadTyped, ::testing::ValuesIn(kTyped), test_support::CaseName());

TEST_F(KeypadScene, LoneMinusWhileTypingKeepsTheLastCount) {
    type("12");
    // A minus sign is the first keystroke of a negative number, so unlike empty text, which
    // becomes 1, it is neither rewritten nor counted.
    type("-");
    EXPECT_EQ(keypad->count, 12);
    EXPECT_EQ(field->text(), "-");
}

TEST_F(KeypadScene, ButtonsWriteTheTextAndCountFollowsNextUpdate) {
    type("5");
    keypad->Plus();
    EXPECT_EQ(field->text(), "6");
    EXPECT_EQ(keypad->count, 5);
    frames(1);
    EXPECT_EQ(keypad->count, 6);

    type("9998");
    // Plus stops one short of the 9999 that typing can reach, and limit, 250 here, does not hold
    // it back.
    keypad->Plus();  // stays below 9999
    frames(1);
    EXPECT_EQ(keypad->count, 9998);

    type("1");
    keypad->Minus();
    frames(1);
    EXPECT_EQ(keypad->count, 1);

    // Max goes to limit, not to the typing cap.
    keypad->Max();
    frames(1);
    EXPECT_EQ(keypad->count, 250);
    keypad->Min();
    frames(1);
    EXPECT_EQ(keypad->count, 1);
}

TEST_F(KeypadScene, SliderDialogOpensOnTheWholeHeldQuantity) {
    open();
    EXPECT_EQ(quantity->count, 7);
    EXPECT_EQ(quantitySlider->value(), 7.0f);
    EXPECT_EQ(quantitySlider->maxValue(), 7.0f);
    EXPECT_EQ(quantityField->text(), "7");

    // Shown again for another item: starts over on that item's quantity.
    quantitySlider->setValue(2.0f);
    // Lets the drag to 2 be taken over first, so a value left from the last showing would be
    // noticed below.
    frames(1);
    quantity->gameObject().setActive(false);
    held = 40;
    open();
    EXPECT_EQ(quantity->count, 40);
    EXPECT_EQ(quantityField->text(), "40");
}

struct SliderCase {
    const char* name;
    float drag;         // < 0: no drag
    const char* typed;  // null: nothing typed
    int count;
    const char* text;
    float slider;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }
// With 7 held the range is 0 to 7, so empty text gives 0 here, not 1 as on the keypad. A drag to
// 3.6 counts as 3, but the slider keeps 3.6 and is not snapped to the count.
const SliderCase kSliderCases[] = {
    {"DragTruncates", 3.6f, nullptr, 3, "3", 3.6f},
    {"TypedInside", -1, "4", 4, "4", 4.0f},
    {"TypedAboveHeld", -1, "12", 7, "7", 7.0f},
    {"TypedNegative", -1, "-2", 0, "0", 0.0f},
    {"Emptied", -1, "", 0, "0", 0.0f},
    {"TypedHuge", -1, "99999999999", 7, "7", 7.0f},
};
class SliderDialog : public KeypadScene, public ::testing::WithParamInterface<SliderCase> {};
TEST_P(SliderDialog, CountTextAndSliderAgreeInTheSameUpdate) {
    const auto& c = GetParam();
    open();
    if (c.drag >= 0) quantitySlider->setValue(c.drag);
    if (c.typed) quantityField->setText(c.typed);
    frames(1);
    EXPECT_EQ(quantity->count, c.count);
    EXPECT_EQ(quantityField->text(), c.text);
    EXPECT_FLOAT_EQ(quantitySlider->value(), c.slider);
    // And nothing moves afterwards: the values were taken over.
    frames(2);
    EXPECT_EQ(quantity->count, c.count);
}
INSTANTIATE_TEST_SUITE_P(Table, SliderDialog, ::testing::ValuesIn(kSliderCases), test_support::CaseName());

TEST_F(KeypadScene, SliderDialogWithoutAQuantitySourceHoldsZero) {
    // Cleared before opening, since the quantity is taken on showing. Without a source the upper
    // bound is 0, so a typed 5 also falls back to 0.
    quantity->heldQuantity = nullptr;
    open();
    EXPECT_EQ(quantity->count, 0);
    quantityField->setText("5");
    frames(1);
    EXPECT_EQ(quantity->count, 0);
}

}  // namespace
