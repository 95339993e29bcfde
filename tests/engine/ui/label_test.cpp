#include "engine/ui/label.h"

#include <gtest/gtest.h>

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
        label->setText("Lv. 1");
    }
};

TEST_F(LabelTest, UnchangedTextIsNotRasterisedAgain) {
    frame();
    ASSERT_EQ(label->rasterizations(), 1);
    for (int i = 0; i < 5; ++i) {
        label->setText(std::string("Lv. ") + "1");  // a freshly built, equal string every frame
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
    frame();
    EXPECT_EQ(label->rasterizations(), 2);
    label->setFontSize(30);
    frame();
    EXPECT_EQ(label->rasterizations(), 3);
    label->setColorBytes(255, 0, 0);
    frame();
    frame();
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
    EXPECT_EQ(label->rasterizations(), 2);
}

TEST_F(LabelTest, AHiddenLabelIsNotRasterised) {
    label->gameObject().parent()->get<eng::Canvas>()->setEnabled(false);
    frame();
    EXPECT_EQ(label->rasterizations(), 0);
}

TEST_F(LabelTest, DestroyingTheLabelReleasesItsTexture) {
    frame();
    label->gameObject().destroy();
    frame();
    EXPECT_EQ(renderer->destroyed, 1);
}

TEST_F(LabelTest, ANewRendererGetsANewTexture) {
    frame();
    auto fresh = std::make_unique<uitest::RecordingRenderer>();
    auto* second = fresh.get();
    app.service<eng::RenderService>().setRenderer(std::move(fresh));
    renderer = second;
    frame();
    EXPECT_EQ(label->rasterizations(), 2);
    EXPECT_EQ(second->created, 1);
}

TEST_F(LabelTest, AlignmentPlacesTheBlockInsideTheRect) {
    label->setAlignment(eng::HAlign::Right, eng::VAlign::Bottom);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& d = renderer->draws[0];
    EXPECT_NEAR(d.dst.x + d.dst.w, 310.0f, 0.5f);
    EXPECT_NEAR(d.dst.y + d.dst.h, 70.0f, 0.5f);
}

// The rasteriser itself, with the real font of the machine.
class TextRasterizerTest : public uitest::UiScene {
protected:
    eng::TextRasterizer& text() { return app.service<eng::TextRasterizer>(); }
};

TEST_F(TextRasterizerTest, FindsTheInterfaceFont) { EXPECT_TRUE(text().hasFont()) << text().fontError(); }

TEST_F(TextRasterizerTest, LinesStackAndSpacingWidens) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 20;
    const auto one = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    const auto two = text().measure(eng::plainTextRuns("STAGE\nSTAGE", eng::Color::black()), style);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_EQ(two.x, one.x);
    EXPECT_GT(two.y, one.y * 1.5f);
    // Spaced text is placed letter by letter; compare with a barely spaced one placed the same way.
    style.characterSpacing = 0.1f;
    const auto narrow = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    style.characterSpacing = 50;  // half an em between the five letters: four gaps of 10 px
    const auto wide = text().measure(eng::plainTextRuns("STAGE", eng::Color::black()), style);
    EXPECT_NEAR(wide.x - narrow.x, 40.0f, 1.0f);
}

TEST_F(TextRasterizerTest, RunsKeepTheirColoursInThePixels) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 32;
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
    const auto* left = strongest(0, p.width / 2 - 2);
    const auto* right = strongest(p.width / 2 + 2, p.width);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(left[3], 255);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
    EXPECT_NEAR(right[3], 0x80, 2);
}

TEST_F(TextRasterizerTest, HangulIsDrawnNotBoxed) {
    if (!text().hasFont()) GTEST_SKIP() << text().fontError();
    eng::TextStyle style;
    style.fontSize = 24;
    const auto hangul = text().rasterize(eng::plainTextRuns("공격력", eng::Color::black()), style);
    const auto other = text().rasterize(eng::plainTextRuns("방어력", eng::Color::black()), style);
    ASSERT_GT(hangul.width, 0);
    EXPECT_NE(hangul.rgba, other.rgba);  // missing glyphs would all be the same box
}

}  // namespace
