/*
 * Draws one panel of labels, a slider, a partly filled image and a button with real SDL rendering,
 * then checks the result. The fixture swaps the recording renderer for an off-screen one; the test
 * builds the tree, runs a single frame, saves a PNG and samples pixels of that frame. Child
 * positions are relative to the panel at (60, 200), so each sampled point is a sum of offsets
 * along its parents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_rasterizer.h"
#include "ui_fixture.h"

namespace {

// Draws a small window through the real off-screen SDL renderer and keeps the PNG for people to look at.
class WidgetPicture : public uitest::UiScene {
protected:
    // Not owned: the render service takes over the renderer, and this pointer is good while it
    // stays installed.
    eng::SdlRenderer* sdl = nullptr;
    void SetUp() override {
        // The base builds the scene and installs its recorder first. The inherited renderer member
        // still refers to that recorder, so tests here read from sdl instead.
        UiScene::SetUp();
        auto owned = eng::SdlRenderer::createOffscreen();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would use a
        // null sdl.
        ASSERT_TRUE(owned) << "no off-screen SDL renderer";
        sdl = owned.get();
        app.service<eng::RenderService>().setRenderer(std::move(owned));
        app.service<eng::RenderService>().clearColor = eng::Color::fromBytes(30, 34, 48);
    }
    eng::Label& label(eng::GameObject& parent, eng::RectF r, const char* text, float size) {
        auto& l = node(parent, "label", r).add<eng::Label>();
        l.setFontSize(size);
        l.setText(text);
        return l;
    }
    // Rows are packed, four bytes per pixel in RGBA order: in a 720 wide picture (388, 640) starts
    // at byte (640 * 720 + 388) * 4. The point must lie inside the picture, and the pointer is
    // good only as long as the pixels are.
    const std::uint8_t* pixel(const eng::Pixels& p, int x, int y) {
        return &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
    }
};

TEST_F(WidgetPicture, RendersAWidgetTreeToPng) {
    // Without a font no text could be drawn and the red count at the end would fail, so the test
    // is skipped with the reason.
    if (!app.service<eng::TextRasterizer>().hasFont()) GTEST_SKIP() << app.service<eng::TextRasterizer>().fontError();
    auto& root = canvas("root");
    auto& panel = node(root, "panel", {60, 200, 600, 760});
    panel.add<eng::Image>().setColorBytes(240, 236, 226);

    label(panel, {30, 30, 540, 50}, "<color=#ff9f1c>Lv</color> 42  <color=red>-5.01%</color>", 36);
    auto& hangul =
        label(panel, {30, 100, 540, 90}, "공격력 : x<color=#9b5cf9>15%</color>\n방어력 <color=#448aff>+3</color>", 32);
    hangul.setAlignment(eng::HAlign::Center, eng::VAlign::Top);
    auto& outlined = label(panel, {30, 200, 540, 60}, "OUTLINE 7", 40);
    outlined.setColor(eng::Color::white());
    outlined.setOutline(eng::Color::fromBytes(0, 0, 0, 200), 2);
    outlined.setCharacterSpacing(8);
    auto& plain = label(panel, {30, 270, 540, 40}, "<color=red>Kim</color> (plain)", 28);
    // With markup off, the tags themselves appear in the picture.
    plain.setRichText(false);

    // Slider: background, fill area, fill at 30 %.
    auto& bar = node(panel, "PlayerHP", {30, 340, 540, 36});
    bar.add<eng::Image>().setColorBytes(60, 60, 60);
    auto& area = node(bar, "Fill Area", {0, 0, 540, 36});
    auto& fill = area.addChild("Fill");
    fill.add<eng::RectTransform>().stretch();
    fill.add<eng::Image>().setColorBytes(230, 0, 60);
    auto& slider = bar.add<eng::Slider>();
    slider.setFillRect(fill.get<eng::RectTransform>());
    slider.setRange(0, 10);
    slider.setValue(3);
    label(bar, {0, 0, 540, 36}, "3/10", 26).setAlignment(eng::HAlign::Center, eng::VAlign::Middle);

    // A cool-down overlay: fill amount 0.6 of a 500 px image.
    auto& filled = node(panel, "cooldown", {30, 410, 500, 60}).add<eng::Image>();
    filled.setColorBytes(0, 120, 255);
    filled.setFillAmount(0.6f);

    // Button: image with a centred label.
    auto& button = node(panel, "ok", {180, 520, 240, 90});
    button.add<eng::Image>().setColorBytes(68, 68, 68);
    button.add<eng::Button>();
    label(button, {0, 0, 240, 90}, "확인 OK", 36).setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    label(panel, {30, 640, 540, 40}, "<color=#44444455>faded row (unclosed)", 30);

    frame();
    const auto dir = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    const auto file = dir / "ui_widgets.png";
    // Removing the earlier picture first means the size check below can only see a file written by
    // this run.
    std::filesystem::remove(file);
    ASSERT_TRUE(sdl->screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);

    const eng::Pixels shot = sdl->lastFrame();
    // The points below assume that one logical unit is one pixel; a different width would also
    // shift them all.
    ASSERT_EQ(shot.width, 720);
    // The fill ends exactly at 60 %: panel x 60 + 30 + 300 = 390.
    const auto* inFill = pixel(shot, 388, 640);
    // The two samples sit 2 px on either side of the edge, leaving room for a blended pixel. Blue
    // 255 belongs to the fill and red 240 to the bare panel.
    const auto* pastFill = pixel(shot, 392, 640);
    EXPECT_EQ(inFill[2], 255);
    EXPECT_EQ(pastFill[0], 240);
    // The slider fill covers 30 % of its 540 px: up to x 90 + 162 = 252.
    EXPECT_EQ(pixel(shot, 200, 545)[0], 230);
    // Both bar samples lie 5 px below its top edge and well left of the text centred on x 360, so
    // they see only fill or background.
    EXPECT_EQ(pixel(shot, 300, 545)[0], 60);
    // The tagged red of the first line really reaches the screen.
    int red = 0;
    // These bounds are the first label's rectangle: 60 + 30 = 90 across, 200 + 30 = 230 down, 540
    // x 50 in size.
    for (int y = 230; y < 280; ++y)
        for (int x = 90; x < 630; ++x) {
            const auto* p = pixel(shot, x, y);
            // Adds 1 for a strongly red pixel. The orange "Lv" in the same line has too much green
            // to count.
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
        }
    // A low threshold, because the number of solid pixels in the glyphs depends on the font.
    EXPECT_GT(red, 20);
}

}  // namespace
