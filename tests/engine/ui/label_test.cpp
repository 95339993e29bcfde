/*
 * Checks labels at two levels: how often a label rasterises its text and where the block lands,
 * and what the text rasterizer itself measures and paints. Label tests change the label, call
 * frame() and read its rasterization count and the recorded draws; fitting is mostly asked
 * directly, without a frame. Tests that depend on real glyph sizes skip when the machine has no
 * font. Both levels use the one rasterizer the app holds as a service, so its kept layouts are
 * shared within a test.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_rasterizer.h"
#include "ui_fixture.h"

namespace {

class LabelTest : public uitest::UiScene {
protected:
    eng::Label* label = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        auto& root = canvas("root");
        label = &node(root, "label", {10, 10, 300, 60}).add<eng::Label>();
        label->setFontSize(24);
        // Setting the text draws nothing yet. The first frame() of a test does the first
        // rasterization, which the counts below include.
        label->setText("Lv. 1");
    }
};

TEST_F(LabelTest, UnchangedTextIsNotRasterisedAgain) {
    frame();
    ASSERT_EQ(label->rasterizations(), 1);
    for (int i = 0; i < 5; ++i) {
        label->setText(std::string("Lv. ") + "1");  // a freshly built, equal string every frame
        // The count stays at 1, although a change of colour costs a rasterization, so black must
        // be the label's colour from the start.
        label->setColor(eng::Color::black());
        frame();
    }
    EXPECT_EQ(label->rasterizations(), 1);
    EXPECT_EQ(renderer->created, 1);
}

TEST_F(LabelTest, TextSizeAndColourChangesRasteriseOnceEach) {
    frame();
    label->setText("Lv. 2");
    frame();
    // A second frame with nothing changed, to show that one change is paid for once and not again
    // in each later frame.
    frame();
    EXPECT_EQ(label->rasterizations(), 2);
    label->setFontSize(30);
    frame();
    EXPECT_EQ(label->rasterizations(), 3);
    label->setColorBytes(255, 0, 0);
    frame();
    frame();
    // The first drawing, then one each for text, size and colour.
    EXPECT_EQ(label->rasterizations(), 4);
    // Only the texture in use stays alive.
    EXPECT_EQ(renderer->created - renderer->destroyed, 1);
}

TEST_F(LabelTest, SeveralChangesInOneFrameRasteriseOnce) {
    frame();
    label->setText("a");
    label->setText("b");
    label->setColorBytes(1, 2, 3);
    frame();
    // One for the first frame and one for all three changes: setters only mark the label, and the
    // work waits for the next draw.
    EXPECT_EQ(label->rasterizations(), 2);
}

TEST_F(LabelTest, AHiddenLabelIsNotRasterised) {
    // Nothing has been drawn before this, so any rasterization at all would come from a hidden
    // label.
    label->gameObject().parent()->get<eng::Canvas>()->setEnabled(false);
    frame();
    EXPECT_EQ(label->rasterizations(), 0);
}

TEST_F(LabelTest, DestroyingTheLabelReleasesItsTexture) {
    frame();
    label->gameObject().destroy();
    // The object is only marked by destroy(); this frame tears it down and lets the texture go.
    frame();
    EXPECT_EQ(renderer->destroyed, 1);
}

TEST_F(LabelTest, ANewRendererGetsANewTexture) {
    frame();
    auto fresh = std::make_unique<uitest::RecordingRenderer>();
    // Ownership moves to the service on the next line, so a plain pointer is kept for reading the
    // counts.
    auto* second = fresh.get();
    app.service<eng::RenderService>().setRenderer(std::move(fresh));
    renderer = second;
    frame();
    // A texture belongs to the renderer that created it. The text is unchanged, yet it must be
    // rasterised again for the new one.
    EXPECT_EQ(label->rasterizations(), 2);
    EXPECT_EQ(second->created, 1);
}

TEST_F(LabelTest, AlignmentPlacesTheBlockInsideTheRect) {
    label->setAlignment(eng::HAlign::Right, eng::VAlign::Bottom);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& d = renderer->draws[0];
    // The rect begins at (10, 10) and measures 300 x 60, so its right edge is 310 and its bottom
    // edge 70.
    EXPECT_NEAR(d.dst.x + d.dst.w, 310.0f, 0.5f);
    EXPECT_NEAR(d.dst.y + d.dst.h, 70.0f, 0.5f);
}

// Fitting, with the real font: a label in a box of 300 x 60 at size 24.
struct FitCase {
    const char* name;
    const char* text;
    eng::Vec2 box;
    float minSize;
    float expectSize;  // 0: smaller than 24, more is not fixed by the font
    int lines;         // of text at the fitted size; 0: not checked
};
// Where expectSize equals minSize the text may still stick out of its box, as with the long
// sentence in 120 x 30. An expectSize of 0 accepts any size from minSize up to just under 24.
const FitCase kFits[] = {
    {"ShortTextKeepsItsSize", "Lv. 1", {300, 60}, 20, 24, 1},
    {"LongTextWrapsBeforeShrinking", "Sign in with an account to see it", {300, 70}, 20, 24, 2},
    {"TooMuchForTwoLinesShrinks", "Sign in with an account to see the ranking of every player", {300, 60}, 12, 0, 0},
    {"HangulWrapsAtItsSpaces", "계정으로 로그인하면 랭킹을 볼 수 있습니다.", {300, 70}, 20, 24, 2},
    {"AWordShrinksBeforeItBreaks", "CLAIMED", {80, 60}, 12, 0, 1},
    {"AWordTooLongAtTheMinimumBreaksBetweenCharacters", "data_unreadable_20261230T104607Z", {150, 200}, 20, 20, 0},
    {"NeverBelowTheMinimum", "Sign in with an account to see the ranking of every player", {120, 30}, 20, 20, 0},
};
class LabelFit : public LabelTest, public ::testing::WithParamInterface<FitCase> {};
TEST_P(LabelFit, WrapsThenShrinksIntoItsBox) {
    if (!app.service<eng::TextRasterizer>().hasFont()) GTEST_SKIP();
    const FitCase& c = GetParam();
    label->setText(c.text);
    label->setFit(true, c.minSize);
    // The box is passed in directly, so no frame is needed and the label's own 300 x 60 rect plays
    // no part.
    const float size = label->fittedFontSize(c.box);
    const eng::Vec2 block = label->blockSizeIn(c.box);
    if (c.expectSize > 0) EXPECT_EQ(size, c.expectSize);
    else EXPECT_LT(size, 24.0f);
    EXPECT_GE(size, c.minSize);
    // At the minimum size the text is allowed to overflow, so the box is not checked there. The
    // second half keeps the check for a case whose minimum is itself the full 24.
    if (c.expectSize != c.minSize || c.expectSize == 24) {  // what fits lies inside the box
        EXPECT_LE(block.x, c.box.x);
        EXPECT_LE(block.y, c.box.y);
    }
    if (c.lines > 0) {
        eng::TextStyle one;
        one.fontSize = size;
        // The height of a single line at the fitted size, used as the unit for counting lines.
        const float lineHeight = app.service<eng::TextRasterizer>().measure(eng::plainTextRuns("H", {}), one).y;
        // Half a line of slack on both sides: two lines must measure between 1.5 and 2.5 line
        // heights, whatever gap the font puts between them.
        EXPECT_GT(block.y, lineHeight * (float(c.lines) - 0.5f));
        EXPECT_LT(block.y, lineHeight * (float(c.lines) + 0.5f));
    }
}
// GoogleTest builds test names from these, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, LabelFit, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, AFittingLabelDrawsInsideItsBoxAndFollowsItsSize) {
    if (!app.service<eng::TextRasterizer>().hasFont()) GTEST_SKIP();
    label->setText("Your account is now linked to Game Center.");
    label->setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    label->setFit(true, 12);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    // A copy and not a reference, because the list of draws is cleared before the two widths are
    // compared.
    const auto d = renderer->draws[0].dst;
    EXPECT_GE(d.x, 10.0f);
    EXPECT_LE(d.x + d.w, 310.0f);
    EXPECT_GE(d.y, 10.0f);
    EXPECT_LE(d.y + d.h, 70.0f);
    // A wider box: laid out again, on fewer lines.
    label->gameObject().get<eng::RectTransform>()->setSize({600, 60});
    renderer->draws.clear();
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_GT(renderer->draws[0].dst.w, d.w);
    // The text and font settings are the same; the new box alone costs the second rasterization.
    EXPECT_EQ(label->rasterizations(), 2);
}

TEST_F(LabelTest, WithoutFittingTheTextOverflows) {
    if (!app.service<eng::TextRasterizer>().hasFont()) GTEST_SKIP();
    label->setText("Your account is now linked to Game Center.");
    // With fitting off the box does not wrap the text, so the block runs past the 300 it was
    // given, and the font size stays as set.
    EXPECT_GT(label->blockSizeIn({300, 60}).x, 300.0f);
    EXPECT_EQ(label->fittedFontSize({300, 60}), 24.0f);
}

TEST_F(LabelTest, WrappedRunsKeepTheirColoursAndLinesDropTheSpacesAtTheBreak) {
    if (!app.service<eng::TextRasterizer>().hasFont()) GTEST_SKIP();
    eng::TextRasterizer& text = app.service<eng::TextRasterizer>();
    eng::TextStyle style;
    style.fontSize = 24;
    const float word = text.measure(eng::plainTextRuns("HHHH", {}), style).x;
    // Room for one word but not for two, so the break has to fall in the run of five spaces
    // between them.
    style.wrapWidth = word * 1.5f;
    const auto runs = eng::parseRichText("<color=#ff0000>HHHH</color>     <color=#0000ff>HHHH</color>", {});
    const eng::Pixels p = text.rasterize(runs, style);
    // Compared exactly: a single space kept at the break would make the picture wider than the
    // word.
    EXPECT_EQ(float(p.width), word);  // no trailing spaces kept on the first line
    // Red on top, blue below.
    auto colourAt = [&](int y) {
        int r = 0, b = 0;
        for (int x = 0; x < p.width; ++x) {
            const auto* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
            // Counts only nearly opaque pixels, leaving out the soft edges of the glyphs. Any that
            // is not strongly red counts as blue, which is enough with two colours.
            if (px[3] > 200) (px[0] > 200 ? r : b) += 1;
        }
        return std::make_pair(r, b);
    };
    // A quarter and three quarters of the height run through the middle of the first and the
    // second line.
    const auto top = colourAt(p.height / 4), bottom = colourAt(p.height * 3 / 4);
    EXPECT_GT(top.first, 0);
    EXPECT_EQ(top.second, 0);
    EXPECT_GT(bottom.second, 0);
    EXPECT_EQ(bottom.first, 0);
}

// The rasteriser itself, with the real font of the machine.
class TextRasterizerTest : public uitest::UiScene {
protected:
    eng::TextRasterizer& text() { return app.service<eng::TextRasterizer>(); }
};

// The other font tests skip without a font, so this is the one that fails on such a machine and
// prints the reason.
TEST_F(TextRasterizerTest, FindsTheInterfaceFont) { EXPECT_TRUE(text().hasFont()) << text().fontError(); }

TEST_F(TextRasterizerTest, LinesStackAndSpacingWidens) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 20;
    const auto one = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    const auto two = text().measure(eng::plainTextRuns("STAGE\nSTAGE", eng::Color::black()), style);
    EXPECT_GT(one.x, 0.0f);
    // A block is as wide as its widest line, so repeating the same line adds only height.
    EXPECT_EQ(two.x, one.x);
    EXPECT_GT(two.y, one.y * 1.5f);
    // Spaced text is placed letter by letter; compare with a barely spaced one placed the same way.
    style.characterSpacing = 0.1f;
    const auto narrow = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    style.characterSpacing = 50;  // half an em between the five letters: four gaps of 10 px
    const auto wide = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    // The narrow text already has gaps of 20 * 0.1 / 100 = 0.02 px, so the true difference is
    // about 39.92, well inside the tolerance.
    EXPECT_NEAR(wide.x - narrow.x, 40.0f, 1.0f);
}

TEST_F(TextRasterizerTest, RunsKeepTheirColoursInThePixels) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 32;
    // The second colour has eight digits, the last two being alpha: 0x80 is 128 of 255.
    const auto runs = eng::parseRichText("<color=#ff0000>HH</color><color=#0000ff80>HH</color>", eng::Color::black());
    const eng::Pixels p = text().rasterize(runs, style);
    ASSERT_GT(p.width, 0);
    // The most covered pixel of each half shows that half's colour at its alpha.
    auto strongest = [&](int x0, int x1) {
        const std::uint8_t* best = nullptr;
        for (int y = 0; y < p.height; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
                if (!best || px[3] > best[3]) best = px;
            }
        return best;
    };
    // Two columns on each side of the middle are left out, so that a glyph edge at the seam does
    // not count for the wrong half.
    const auto* left = strongest(0, p.width / 2 - 2);
    const auto* right = strongest(p.width / 2 + 2, p.width);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(left[3], 255);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
    // Coverage and the run's alpha are combined, and the tolerance of 2 allows for rounding there.
    EXPECT_NEAR(right[3], 0x80, 2);
}

TEST_F(TextRasterizerTest, HangulIsDrawnNotBoxed) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 24;
    // Both words have three syllables, so boxes in place of glyphs would give two identical
    // pictures.
    const auto hangul = text().rasterize(eng::plainTextRuns("공격력", eng::Color::black()), style);
    const auto other = text().rasterize(eng::plainTextRuns("방어력", eng::Color::black()), style);
    ASSERT_GT(hangul.width, 0);
    EXPECT_NE(hangul.rgba, other.rgba);  // missing glyphs would all be the same box
}

// The rasterizer keeps its last layouts: asked again, in any order and after more blocks than it
// keeps, it must answer exactly what a rasterizer that never saw them answers.
TEST_F(TextRasterizerTest, KeptLayoutsAnswerLikeFreshOnes) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    struct Ask {
        // These are the things a question can differ in. A wrap of 0 means that lines are not
        // wrapped.
        std::string text;
        eng::Color color;
        float size, wrap;
    };
    // Neighbouring entries differ in a single property, so a kept layout looked up without that
    // property would give back the wrong block.
    std::vector<Ask> asks = {
        {"2.85%", eng::Color::black(), 24, 0},
        {"2.85%", {1, 0, 0, 1}, 24, 0},         // the colour only
        {"2.85%", eng::Color::black(), 23, 0},  // the size only
        {"two words here", eng::Color::black(), 24, 60},
        {"two words here", eng::Color::black(), 24, 0},  // the wrap only
    };
    // Twenty different texts, "0" to "133", to push earlier layouts out of what is kept.
    for (int i = 0; i < 20; ++i) asks.push_back({std::to_string(i * 7), eng::Color::black(), 24, 0});
    auto styleOf = [](const Ask& a) {
        eng::TextStyle s;
        s.fontSize = a.size;
        s.wrapWidth = a.wrap;
        return s;
    };
    // The first round fills the kept layouts; the second asks everything again, when some may
    // still be kept and others have been dropped.
    for (int round = 0; round < 2; ++round)
        for (const Ask& a : asks) {
            const auto runs = eng::plainTextRuns(a.text, a.color);
            // Made anew for each question, so it has nothing kept that could be wrong in the same
            // way.
            eng::TextRasterizer fresh(app);
            SCOPED_TRACE(a.text);
            EXPECT_EQ(text().measure(runs, styleOf(a)), fresh.measure(runs, styleOf(a)));
            // Asked right after measure with the same runs and style, so this also covers a layout
            // reused from measuring for painting.
            const eng::Pixels kept = text().rasterize(runs, styleOf(a)), made = fresh.rasterize(runs, styleOf(a));
            EXPECT_EQ(kept.width, made.width);
            EXPECT_EQ(kept.height, made.height);
            EXPECT_EQ(kept.rgba, made.rgba);
        }
}

}  // namespace
