/*
 * Checks how pointer and keyboard input reaches buttons, scroll views and text fields. Input is
 * queued first and takes effect when a frame runs; handlers then append to a list or the field
 * changes its text, and the test compares the result. The button tests work out which object a tap
 * lands on and whether anything covers, clips or disables it. The text field tests follow focus,
 * typing and filtering, whether the text comes from the keyboard or from code.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace {

using Clicks = std::vector<std::string>;

// Buttons made here report their names in click order, so a test can check which one clicked, how
// often and in what sequence.
class ButtonTest : public uitest::UiScene {
protected:
    Clicks clicks;
    eng::GameObject* root = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        root = &canvas("root");
    }
    // The image is what a tap lands on and the button on the same object turns it into a click;
    // with the image disabled, the button gets nothing. The name is captured by value because the
    // handler outlives this call.
    eng::Button& button(eng::GameObject& parent, const std::string& name, eng::RectF r) {
        auto& o = node(parent, name, r);
        o.add<eng::Image>();
        auto& b = o.add<eng::Button>();
        b.onClick([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(ButtonTest, TapClicksAndHandlersRunInOrder) {
    auto& b = button(*root, "ok", {100, 100, 200, 80});
    // The 3 is bound at registration and handed back on each click. The helper added its own
    // handler first, so "ok" comes before "tab 3".
    b.onClickInt([this](int i) { clicks.push_back("tab " + std::to_string(i)); }, 3);
    tap({150, 140});
    EXPECT_EQ(clicks, (Clicks{"ok", "tab 3"}));
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameClicks) {
    button(*root, "ok", {100, 100, 200, 80});
    input->pointerDown({150, 140});
    // Both edges are queued before a single frame, so the press must not be lost when the pointer
    // is already up by the time the frame runs.
    input->pointerUp({150, 140});
    frame();
    EXPECT_EQ(clicks, (Clicks{"ok"}));
}

TEST_F(ButtonTest, ReleasingOverAnotherTargetClicksNothing) {
    button(*root, "a", {0, 0, 100, 100});
    button(*root, "b", {200, 0, 100, 100});
    input->pointerDown({50, 50});
    frame();
    // A click needs press and release on the same target; neither the button pressed nor the one
    // released over may fire.
    input->pointerUp({250, 50});
    frame();
    input->pointerDown({50, 50});
    frame();
    input->pointerUp({500, 500});  // off every button
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, TheTopmostOfTwoOverlappingButtonsWins) {
    button(*root, "under", {0, 0, 200, 200});
    button(*root, "over", {100, 100, 200, 200});  // a later sibling lies on top
    tap({150, 150});
    // Only the lower button covers this point, which shows that it still works where it is
    // exposed.
    tap({50, 50});
    EXPECT_EQ(clicks, (Clicks{"over", "under"}));
}

TEST_F(ButtonTest, AHigherCanvasCoversALowerOne) {
    button(*root, "under", {0, 0, 200, 200});
    auto& popup = canvas("popup", 10);
    button(popup, "over", {0, 0, 200, 200});
    tap({50, 50});
    // Disabling the canvas must take its buttons out of the hit test, so the same point now
    // reaches the lower canvas.
    popup.get<eng::Canvas>()->setEnabled(false);
    tap({50, 50});
    EXPECT_EQ(clicks, (Clicks{"over", "under"}));
}

TEST_F(ButtonTest, TapOnALabelChildReachesTheButton) {
    auto& b = button(*root, "ok", {100, 100, 200, 80});
    auto& text = node(b.gameObject(), "text", {0, 0, 200, 80}).add<eng::Label>();
    // The label now takes the tap itself as the topmost object, and the click has to find its way
    // up to the button on the parent.
    text.setReceivesTaps(true);
    text.setText("OK");
    tap({150, 140});
    EXPECT_EQ(clicks, (Clicks{"ok"}));
}

// Each case sets up one way in which the button "target" must not click.
struct BlockCase {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing; a case can alter only
    // the panel and the button it is given.
    void (*block)(eng::GameObject& panel, eng::Button& target);
    // True for the untouched control case and the zero-alpha group, where the click must still
    // arrive.
    bool clicks;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
const BlockCase kBlocks[] = {
    {"Nothing", [](eng::GameObject&, eng::Button&) {}, true},
    {"PanelCanvasDisabled", [](eng::GameObject& p, eng::Button&) { p.add<eng::Canvas>().setEnabled(false); }, false},
    {"PanelInactive", [](eng::GameObject& p, eng::Button&) { p.setActive(false); }, false},
    {"ImageDoesNotReceiveTaps",
     [](eng::GameObject&, eng::Button& b) { b.gameObject().get<eng::Image>()->setReceivesTaps(false); }, false},
    {"ImageDisabled", [](eng::GameObject&, eng::Button& b) { b.gameObject().get<eng::Image>()->setEnabled(false); },
     false},
    {"NotInteractable", [](eng::GameObject&, eng::Button& b) { b.setInteractable(false); }, false},
    {"ButtonComponentDisabled", [](eng::GameObject&, eng::Button& b) { b.setEnabled(false); }, false},
    {"GroupLetsTapsThrough", [](eng::GameObject& p, eng::Button&) { p.add<eng::CanvasGroup>().setBlocksTaps(false); },
     false},
    {"PanelScaledToZero",
     [](eng::GameObject& p, eng::Button&) {
         // The scale carries down to the button, whose rectangle becomes empty and holds no point.
         p.setLocalScale({0, 0});
     },
     false},
    // A transparent group still takes taps itself: its own button clicks.
    {"ZeroAlphaGroupStillTaps", [](eng::GameObject& p, eng::Button&) { p.add<eng::CanvasGroup>().setAlpha(0); }, true},
};

class ButtonBlocked : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonBlocked, OnlyAReachableInteractableButtonClicks) {
    auto& panel = node(*root, "panel", {0, 0, 400, 400});
    auto& target = button(panel, "target", {0, 0, 200, 200});
    // The change is made after the tree is complete and before the tap. The panel has no image, so
    // nothing but the button could take the tap.
    GetParam().block(panel, target);
    tap({50, 50});
    EXPECT_EQ(clicks, GetParam().clicks ? Clicks{"target"} : Clicks{});
}
INSTANTIATE_TEST_SUITE_P(Table, ButtonBlocked, ::testing::ValuesIn(kBlocks), test_support::CaseName());

TEST_F(ButtonTest, AFadedOutNoticeThatBlocksCoversTheButtonUnderIt) {
    button(*root, "under", {0, 0, 200, 200});
    auto& notice = node(*root, "notice", {0, 0, 300, 300});
    notice.add<eng::Image>();
    auto& group = notice.add<eng::CanvasGroup>();
    // Transparency alone does not let taps through; that depends on the separate blocksTaps
    // setting, switched off further down.
    group.setAlpha(0);
    tap({50, 50});
    EXPECT_TRUE(clicks.empty());
    group.setBlocksTaps(false);
    tap({50, 50});
    EXPECT_EQ(clicks, (Clicks{"under"}));
}

TEST_F(ButtonTest, AClickHandlerThatDisablesItsButtonRunsOnce) {
    auto& start = button(*root, "start", {0, 0, 200, 200});
    // This runs second, after the recording handler, and disables the button while its click is
    // still being handled. The second tap must then add nothing.
    start.onClick([&start] { start.setEnabled(false); });
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(clicks, (Clicks{"start"}));
}

TEST_F(ButtonTest, ScrollViewClipsTapsAndDragsInsteadOfClicking) {
    auto& view = node(*root, "view", {0, 100, 300, 200});
    view.add<eng::Image>();
    auto& scroll = view.add<eng::ScrollView>();
    auto& content = node(view, "content", {0, 0, 300, 600});
    // The content is 600 high in a view of 200, which leaves 400 to scroll. On screen the view
    // covers y 100 to 300 and row4 starts at 100 + 400 = 500.
    scroll.setContent(content.get<eng::RectTransform>());
    button(content, "row0", {0, 0, 300, 100});
    button(content, "row4", {0, 400, 300, 100});  // below the view: clipped away

    tap({50, 550});  // where row4 lies, outside the view
    EXPECT_TRUE(clicks.empty());

    input->pointerDown({50, 150});
    frame();
    input->pointerMove({50, 100});
    frame();
    // The release adds its own movement: 50 from the move and 50 from here put the content at
    // -100. The press began on row0, yet a drag must not click it.
    input->pointerUp({50, 50});  // dragged up by 100 in all
    frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(content.get<eng::RectTransform>()->anchoredPosition().y, -100.0f);

    // Dragging far past the end stops where the last row touches the bottom of the view.
    input->pointerDown({50, 290});
    frame();
    input->pointerUp({50, -900});
    frame();
    // The drag asks for 290 + 900 = 1190 more, but the offset stops at 200 - 600 = -400.
    EXPECT_FLOAT_EQ(content.get<eng::RectTransform>()->anchoredPosition().y, -400.0f);
    tap({50, 150});  // row4 now fills the top half of the view
    EXPECT_EQ(clicks, (Clicks{"row4"}));
    // The recorder clears its list at the start of each frame, so this is the last frame alone:
    // one clip the size of the view, closed again.
    EXPECT_EQ(renderer->clips, (std::vector<std::string>{"push 0 100 300 200", "pop"}));
}

// The field starts unfocused, and its label shows what the user would see. The second image gives
// taps a target outside the field.
class InputFieldTest : public uitest::UiScene {
protected:
    eng::InputField* field = nullptr;
    eng::Label* shown = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        auto& root = canvas("root");
        auto& o = node(root, "field", {0, 0, 300, 60});
        o.add<eng::Image>();
        field = &o.add<eng::InputField>();
        shown = &node(o, "text", {0, 0, 300, 60}).add<eng::Label>();
        field->setTextLabel(shown);
        node(root, "elsewhere", {0, 500, 100, 100}).add<eng::Image>();
    }
};

TEST_F(InputFieldTest, TapFocusesTypingAppendsBackspaceRemoves) {
    tap({10, 10});
    ASSERT_TRUE(field->focused());
    input->typeText("1한");
    frame();
    input->typeText("2");
    frame();
    EXPECT_EQ(field->text(), "1한2");
    // The bar at the end is the caret: the label shows it while the field has focus, but it is not
    // part of the field's text.
    EXPECT_EQ(shown->text(), "1한2|");
    input->keyDown(eng::Key::Backspace);
    frame();
    // Releasing the key first makes the next keyDown a new press. Each press removes one whole
    // character, so the second takes all three bytes of the Hangul syllable.
    input->keyUp(eng::Key::Backspace);
    input->keyDown(eng::Key::Backspace);
    frame();
    EXPECT_EQ(field->text(), "1");
    tap({10, 510});  // elsewhere ends the focus; typing no longer lands
    input->typeText("9");
    frame();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(shown->text(), "1");
}

TEST_F(InputFieldTest, CodeMaySetTheTextWhileFocused) {
    tap({10, 10});
    input->typeText("12");
    frame();
    field->setText("");  // a keypad resetting an emptied field
    field->setText("1");
    // Typing must continue from the text that code has just set. Input kept from before would
    // bring back "12" and give something other than "15".
    input->typeText("5");
    frame();
    EXPECT_EQ(field->text(), "15");
}

struct FilterCase {
    const char* name;
    eng::ContentType type;
    // Counted in characters, not bytes; 0 means no limit.
    int limit;
    const char* set;
    const char* typed;
    const char* want;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
// Integer fields keep digits and a minus only in first place, so "x1-2" loses both the x and the
// inner minus. LimitCountsCharacters types four syllables of three bytes each and keeps three of
// them. A broken byte turns into U+FFFD rather than disappearing.
const FilterCase kFilters[] = {
    {"IntegerDigits", eng::ContentType::IntegerNumber, 0, "", "12a3", "123"},
    {"IntegerLeadingMinus", eng::ContentType::IntegerNumber, 0, "", "-5", "-5"},
    {"IntegerLateMinusDropped", eng::ContentType::IntegerNumber, 0, "5", "-", "5"},
    {"IntegerSetIsFilteredToo", eng::ContentType::IntegerNumber, 0, "x1-2", "", "12"},
    {"LimitCountsCharacters", eng::ContentType::Standard, 3, "", "한국어말", "한국어"},
    {"LimitAppliesToSet", eng::ContentType::IntegerNumber, 4, "123456", "", "1234"},
    {"ControlCharactersDropped", eng::ContentType::Standard, 0, "a\nb\tc", "", "abc"},
    {"BrokenBytesBecomeReplacement", eng::ContentType::Standard, 0, "a\xff", "", "a\xEF\xBF\xBD"},
};
class InputFieldFilter : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFieldFilter, TypedAndSetTextAreFilteredAlike) {
    const auto& c = GetParam();
    // Type and limit are in place before any text arrives, so they apply to both ways in. Calling
    // type directly needs neither focus nor a frame.
    field->setContentType(c.type);
    field->setCharacterLimit(c.limit);
    field->setText(c.set);
    field->type(c.typed);
    EXPECT_EQ(field->text(), c.want);
}
INSTANTIATE_TEST_SUITE_P(Table, InputFieldFilter, ::testing::ValuesIn(kFilters), test_support::CaseName());

TEST_F(InputFieldTest, HidingTheFieldEndsItsFocus) {
    tap({10, 10});
    field->gameObject().setActive(false);
    // No frame runs after hiding, so the focus has to end within setActive, and the UI system must
    // stop text input with it.
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(app.service<eng::UiSystem>().textInputActive());
}

}  // namespace
