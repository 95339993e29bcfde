/*
 * Draws through the real SDL renderer into an off-screen picture and reads single pixels back to
 * see which shape ended up where. OffscreenScene puts that renderer into the app's render service,
 * so its tests spawn sprites, step one frame and sample world points through the camera. The clip,
 * screenshot and texture tests use a renderer directly and must bracket their drawing with
 * beginFrame and endFrame themselves. The camera test needs no renderer and pins down the mapping
 * between world and screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/core/app.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "tests/support/case_names.h"

namespace {

using Rgba = std::array<int, 4>;

// Pixels are stored row by row with four bytes each, so pixel (x, y) starts at (y * width + x) *
// 4. The index is used as it is: x and y must lie inside the picture.
Rgba at(const eng::Pixels& p, int x, int y) {
    const auto* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
    return {px[0], px[1], px[2], px[3]};
}

// Colours well apart, so that a pixel identifies which shape covers it.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
eng::Color colorOf(Rgba c) { return eng::Color::fromBytes(c[0], c[1], c[2], c[3]); }

// An app drawing through the off-screen software renderer, as headless screenshots do.
class OffscreenScene : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    eng::RenderService& rs = app.service<eng::RenderService>();
    // Borrowed: the render service owns the renderer, and this stays valid only until another one
    // is set. It gives tests the calls they make on SdlRenderer itself, such as createTexture and
    // lastFrame.
    eng::SdlRenderer* sdl = nullptr;

    void SetUp() override {
        auto r = eng::SdlRenderer::createOffscreen();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with sdl still
        // null.
        ASSERT_NE(r, nullptr);
        sdl = r.get();
        rs.setRenderer(std::move(r));
        rs.clearColor = eng::Color::black();
    }

    // Returns the sprite so that a test can go on to hide or disable it in the same statement.
    eng::Sprite& solid(eng::GameObject& o, eng::Vec2 size, Rgba c, int order = 0) {
        auto& s = o.add<eng::Sprite>();
        s.setSolid(true);
        s.setSize(size);
        s.setColor(colorOf(c));
        s.setSortingOrder(order);
        return s;
    }
    // Logical pixel of a world point, for reading back what the camera put there.
    Rgba pixelAtWorld(const eng::Pixels& p, eng::Vec2 w) {
        // The casts drop the fraction, which picks the pixel that contains the point.
        const eng::Vec2 s = rs.camera().worldToScreen(w);
        return at(p, int(s.x), int(s.y));
    }
};

TEST_F(OffscreenScene, SpriteTreeLandsInThePngWithItsColour) {
    // A child sprite placed through its parent, and a two-pixel picture (red | blue) flipped so that
    // its blue half comes first: checks the tree transform, textures and mirroring at once.
    auto& parent = app.scene().spawn("parent");
    parent.setLocalPosition({-1.0f, 1.0f});
    auto& child = parent.addChild("child");
    child.setLocalPosition({0.5f, 0.0f});  // world (-0.5, 1)
    solid(child, {0.4f, 0.4f}, kGreen);

    eng::Pixels redBlue{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    const eng::TextureId tex = sdl->createTexture(redBlue);
    // Id 0 means that no texture was made.
    ASSERT_NE(tex, 0u);
    auto& pictured = app.scene().spawn("pictured");
    pictured.setLocalPosition({0.5f, -1.0f});
    auto& flipped = pictured.add<eng::Sprite>();
    flipped.setTexture(tex);
    flipped.setSize({1.0f, 0.5f});
    flipped.setFlipX(true);

    app.step();
    const auto dir = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    const auto file = dir / "sprite_tree.png";
    // A picture left by an earlier run would otherwise let the load below succeed without a new
    // screenshot.
    std::filesystem::remove(file);
    ASSERT_TRUE(rs.renderer().screenshot(file));
    auto png = eng::loadImageFile(file);
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width, eng::kLogicalWidth);
    ASSERT_EQ(png->height, eng::kLogicalHeight);

    EXPECT_EQ(pixelAtWorld(*png, {-0.5f, 1.0f}), kGreen);
    // The child is centred on y 1 and so covers 0.8 to 1.2; 1.3 lies just outside.
    EXPECT_EQ(pixelAtWorld(*png, {-0.5f, 1.3f}), kBlack);  // above the 0.4 tall square
    // The picture is 1 wide around x 0.5 and spans 0 to 1. Its first pixel is red, so without the
    // flip 0.25 would be red and 0.75 blue.
    EXPECT_EQ(pixelAtWorld(*png, {0.25f, -1.0f}), kBlue);  // left half after the flip
    EXPECT_EQ(pixelAtWorld(*png, {0.75f, -1.0f}), kRed);
    EXPECT_EQ(pixelAtWorld(*png, {0.0f, 0.0f}), kBlack);
}

struct OverlapCase {
    const char* name;
    int firstOrder, secondOrder;
    Rgba expected;  // first is green, second red
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
constexpr OverlapCase kOverlaps[] = {
    {"HigherOrderOnTopThoughCreatedFirst", 5, 1, kGreen},
    {"LowerOrderBelowThoughCreatedLast", 1, 5, kRed},
    {"EqualOrdersKeepTreeOrder", 3, 3, kRed},
    {"NegativeOrdersSortToo", -2, -7, kGreen},
};

class SortingOrder : public OffscreenScene, public ::testing::WithParamInterface<OverlapCase> {};

// Square a covers x -0.5 to 0.5 and b covers -0.1 to 0.9, so they share -0.1 to 0.5. The sample at
// 0.2 shows which one is on top; those at -0.3 and 0.7 lie in one square each and prove that both
// were drawn.
TEST_P(SortingOrder, DecidesWhichSpriteCoversTheOverlap) {
    const auto& c = GetParam();
    auto& a = app.scene().spawn("a");
    solid(a, {1.0f, 1.0f}, kGreen, c.firstOrder);
    auto& b = app.scene().spawn("b");
    b.setLocalPosition({0.4f, 0.0f});
    solid(b, {1.0f, 1.0f}, kRed, c.secondOrder);
    app.step();
    const eng::Pixels frame = sdl->lastFrame();
    ASSERT_EQ(frame.width, eng::kLogicalWidth);
    EXPECT_EQ(pixelAtWorld(frame, {0.2f, 0.0f}), c.expected);
    EXPECT_EQ(pixelAtWorld(frame, {-0.3f, 0.0f}), kGreen);  // outside the overlap both still show
    EXPECT_EQ(pixelAtWorld(frame, {0.7f, 0.0f}), kRed);
}
INSTANTIATE_TEST_SUITE_P(Table, SortingOrder, ::testing::ValuesIn(kOverlaps), test_support::CaseName());

TEST_F(OffscreenScene, HiddenDisabledAndInactiveSpritesDrawNothing) {
    auto& hidden = app.scene().spawn("hidden");
    solid(hidden, {0.4f, 0.4f}, kRed).setVisible(false);
    auto& disabled = app.scene().spawn("disabled");
    disabled.setLocalPosition({0.5f, 0.0f});
    solid(disabled, {0.4f, 0.4f}, kRed).setEnabled(false);
    auto& parent = app.scene().spawn("inactive parent");
    auto& inner = parent.addChild("inner");
    inner.setLocalPosition({-0.5f, 0.0f});
    solid(inner, {0.4f, 0.4f}, kRed);
    parent.setActive(false);
    auto& clear = app.scene().spawn("transparent");
    clear.setLocalPosition({0.0f, 0.5f});
    // This one is visible, enabled and active; its alpha of 0 alone has to keep the black
    // background unchanged.
    solid(clear, {0.4f, 0.4f}, {255, 0, 0, 0});
    app.step();
    const eng::Pixels frame = sdl->lastFrame();
    // One probe at the centre of each sprite. The squares are 0.4 wide and at least 0.5 apart, so
    // they do not overlap, and a failing point names the one case that was drawn by mistake.
    for (eng::Vec2 w : {eng::Vec2{0, 0}, eng::Vec2{0.5f, 0}, eng::Vec2{-0.5f, 0}, eng::Vec2{0, 0.5f}})
        EXPECT_EQ(pixelAtWorld(frame, w), kBlack) << w.x << "," << w.y;
}

TEST_F(OffscreenScene, TintMultipliesColourAndAlphaBlends) {
    const eng::TextureId white = sdl->createTexture(eng::Pixels{1, 1, {255, 255, 255, 255}});
    auto& o = app.scene().spawn("tinted");
    auto& s = o.add<eng::Sprite>();
    s.setTexture(white);
    s.setSize({1.0f, 1.0f});
    s.setColor({1.0f, 0.0f, 1.0f, 0.5f});  // half-transparent magenta over black
    app.step();
    const Rgba p = pixelAtWorld(sdl->lastFrame(), {0, 0});
    // White times the tint gives 255 in red and blue; at half alpha over black that leaves 127.5,
    // hence 128 with room for rounding. Green is multiplied by 0 and must be exactly 0.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 128, 2);
}

TEST(SdlRendererClip, NestedClipsIntersectAndPopRestores) {
    auto r = eng::SdlRenderer::createOffscreen();
    ASSERT_NE(r, nullptr);
    r->beginFrame(eng::Color::black());
    // Clips are given as x, y, width and height, so this one covers 100 to 300 both ways.
    r->pushClip({100, 100, 200, 200});
    r->pushClip({200, 150, 300, 300});  // intersection: x 200..300, y 150..300
    r->fillRect({0, 0, 720, 1280}, colorOf(kRed));
    r->popClip();
    r->fillRect({0, 400, 720, 10}, colorOf(kBlue));  // outer clip again: nothing at y 400
    // The outer clip is still active and ends at 300, so the intersection is already empty here.
    // An empty clip must block everything rather than count as no clip, which the black probes at
    // 520 and 620 confirm.
    r->pushClip({500, 500, 50, 50});
    r->pushClip({600, 600, 50, 50});  // disjoint: draws nothing at all
    r->fillRect({0, 0, 720, 1280}, colorOf(kGreen));
    // Three clips are still on the stack: the two just pushed and the outer one from the start.
    r->popClip();
    r->popClip();
    r->popClip();
    r->fillRect({0, 1200, 720, 10}, colorOf(kBlue));  // no clip left
    r->endFrame();
    const eng::Pixels f = r->lastFrame();
    EXPECT_EQ(at(f, 250, 200), kRed);
    EXPECT_EQ(at(f, 150, 200), kBlack);  // inside the outer clip only
    EXPECT_EQ(at(f, 250, 120), kBlack);  // inside the outer clip only
    EXPECT_EQ(at(f, 350, 200), kBlack);  // inside the inner clip only
    EXPECT_EQ(at(f, 150, 405), kBlack);
    EXPECT_EQ(at(f, 520, 520), kBlack);
    EXPECT_EQ(at(f, 620, 620), kBlack);
    EXPECT_EQ(at(f, 360, 1205), kBlue);
}

TEST(SdlRendererScreenshot, RefusedInsideAFrameAndBeforeTheFirst) {
    auto r = eng::SdlRenderer::createOffscreen();
    ASSERT_NE(r, nullptr);
    const auto file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "never.png";
    std::filesystem::remove(file);
    // No frame has been finished yet, so there is no picture to save.
    EXPECT_FALSE(r->screenshot(file));
    r->beginFrame(eng::Color::black());
    EXPECT_FALSE(r->screenshot(file));
    r->endFrame();
    EXPECT_FALSE(std::filesystem::exists(file));
    // The refused screenshot did not disturb the open frame, which still counts as drawn.
    EXPECT_EQ(r->framesDrawn(), 1);
}

TEST(SdlRendererTextures, BadPixelsGiveNoTextureAndDestroyedIdsDrawNothing) {
    auto r = eng::SdlRenderer::createOffscreen();
    ASSERT_NE(r, nullptr);
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes and gets 10. The next one has a width of zero.
    EXPECT_EQ(r->createTexture(eng::Pixels{4, 4, std::vector<std::uint8_t>(10)}), 0u);  // too few bytes
    EXPECT_EQ(r->createTexture(eng::Pixels{0, 4, {}}), 0u);
    const eng::TextureId id = r->createTexture(eng::Pixels{1, 1, {255, 0, 0, 255}});
    EXPECT_EQ(r->textureSize(id), (eng::Vec2{1, 1}));
    r->destroyTexture(id);
    EXPECT_EQ(r->textureSize(id), (eng::Vec2{0, 0}));
    r->beginFrame(eng::Color::black());
    // The target covers the whole 720 by 1280 screen, so if the destroyed red texture were still
    // drawn, the pixel at (10, 10) would show it.
    r->drawTexture(id, {}, {0, 0, 720, 1280}, eng::Color::white());
    r->endFrame();
    EXPECT_EQ(at(r->lastFrame(), 10, 10), kBlack);
}

TEST(CameraMapping, OriginAtScreenCentreAndYUp) {
    eng::Camera cam;
    EXPECT_EQ(cam.worldToScreen({0, 0}), (eng::Vec2{360, 640}));
    // One world unit is 200 pixels and y is flipped: x is 360 - 1.8 * 200 = 0 and y is 640 - 3.2 *
    // 200 = 0.
    EXPECT_EQ(cam.worldToScreen({-1.8f, 3.2f}), (eng::Vec2{0, 0}));  // top-left corner of the screen
    cam.position = {1.0f, -0.5f};
    // The camera is moved off the origin first, so the round trip also fails if only one direction
    // takes its position into account.
    const eng::Vec2 back = cam.screenToWorld(cam.worldToScreen({0.3f, 0.7f}));
    EXPECT_FLOAT_EQ(back.x, 0.3f);
    EXPECT_FLOAT_EQ(back.y, 0.7f);
    // The box is centred on the camera, so its centre lands at (360, 640). Its size of 1 by 0.5
    // becomes 200 by 100 pixels, and the returned corner is the top left one: 360 - 100 = 260 and
    // 640 - 50 = 590.
    const eng::RectF r = cam.worldBoxToScreen({1.0f, -0.5f}, {1.0f, 0.5f});
    EXPECT_FLOAT_EQ(r.x, 260);
    EXPECT_FLOAT_EQ(r.y, 590);
    EXPECT_FLOAT_EQ(r.w, 200);
    EXPECT_FLOAT_EQ(r.h, 100);
}

}  // namespace
