/*
 * Exercises picture loading through eng::Assets against a temporary folder of PNG files that each
 * test fills itself. Pictures are asked for by a path without extension, become textures in the
 * current renderer, and fall back to a shared placeholder plus a warning when they can't be
 * loaded. The later tests swap the renderer under a running app and check that texture ids are
 * made anew while warnings are not repeated.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "../ui/ui_fixture.h"

namespace fs = std::filesystem;

namespace {

// Builds w * h opaque pixels, four bytes each in the order red, green, blue, alpha. A 3 by 2
// picture therefore holds 24 bytes.
eng::Pixels solidPixels(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    eng::Pixels p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    return p;
}

// A private asset root (VELLUMCAIRN_ASSET_DIR is searched first) and a log capture.
class AssetsTest : public ::testing::Test {
protected:
    fs::path root;
    std::optional<std::string> previousRoot;
    std::vector<std::string> warnings;
    std::optional<eng::App> app;

    void SetUp() override {
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        root = fs::temp_directory_path() / ("vellum-assets-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        if (const char* d = std::getenv("VELLUMCAIRN_ASSET_DIR")) previousRoot = d;
        ::setenv("VELLUMCAIRN_ASSET_DIR", root.c_str(), 1);
        eng::log::setSink([this](eng::log::Level l, std::string_view, std::string_view m) {
            if (l == eng::log::Level::Warn) warnings.emplace_back(m);
        });
        // The app is built last, so the asset root and the log sink are already in place whenever
        // its services first read or report something.
        app.emplace(eng::App::headless({.frameSeconds = 0.125f}));
    }
    void TearDown() override {
        // The app goes first, while its asset folder and the sink still exist. The sink writes
        // into warnings, so it must be removed before the fixture is.
        app.reset();
        eng::log::setSink({});
        if (previousRoot) ::setenv("VELLUMCAIRN_ASSET_DIR", previousRoot->c_str(), 1);
        else ::unsetenv("VELLUMCAIRN_ASSET_DIR");
        fs::remove_all(root);
    }
    // Takes the path as the game would name it and adds .png itself, creating the folders in
    // between. A failed ASSERT here only leaves this helper; the calling test carries on.
    void picture(const std::string& path, const eng::Pixels& px) {
        fs::create_directories((root / path).parent_path());
        ASSERT_TRUE(eng::savePng(px, root / (path + ".png")));
    }
    eng::Assets& assets() { return app->service<eng::Assets>(); }
    eng::Renderer& renderer() { return app->service<eng::RenderService>().renderer(); }
};

TEST_F(AssetsTest, LoadsByResourcePathOnceAndDecodesPixels) {
    picture("Item/2000000", solidPixels(3, 2, 10, 200, 30));
    const eng::TextureId id = assets().texture("Item/2000000");
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(assets().isPlaceholder(id));
    EXPECT_EQ(assets().texture("Item/2000000"), id);
    EXPECT_EQ(renderer().textureSize(id), (eng::Vec2{3, 2}));
    EXPECT_EQ(dynamic_cast<eng::HeadlessRenderer&>(renderer()).liveTextures(), 1u);

    const eng::Pixels px = assets().pixels("Item/2000000");
    ASSERT_EQ(px.rgba.size(), 3u * 2u * 4u);
    // Bytes 4 to 6 are the colour of the second pixel, so this also catches a wrong pixel stride.
    EXPECT_EQ(px.rgba[4], 10);
    EXPECT_EQ(px.rgba[5], 200);
    EXPECT_EQ(px.rgba[6], 30);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AssetsTest, MissingPictureGivesPlaceholderAndWarnsOnceNamingIt) {
    const eng::TextureId a = assets().texture("Probe/Monster_404");
    const eng::TextureId b = assets().texture("Probe/Monster_404");
    // Asking for the pixels of a missing picture returns the placeholder's pixels and must not add
    // a second warning to the one from texture().
    const eng::Pixels px = assets().pixels("Probe/Monster_404");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(assets().isPlaceholder(a));
    EXPECT_EQ(renderer().textureSize(a), (eng::Vec2{32, 32}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Probe/Monster_404"), std::string::npos);

    // Checks of magenta and black: both colours present, nothing transparent.
    bool magenta = false, black = false;
    for (std::size_t i = 0; i < px.rgba.size(); i += 4) {
        magenta |= px.rgba[i] == 255 && px.rgba[i + 1] == 0 && px.rgba[i + 2] == 255;
        black |= px.rgba[i] == 0 && px.rgba[i + 1] == 0 && px.rgba[i + 2] == 0;
        EXPECT_EQ(px.rgba[i + 3], 255);
    }
    EXPECT_TRUE(magenta && black);

    // A second missing picture is its own warning; the placeholder texture is shared.
    EXPECT_EQ(assets().texture("Probe/Sky_42"), a);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AssetsTest, UndecodableFileIsReportedLikeAMissingOne) {
    fs::create_directories(root / "Probe");
    std::ofstream(root / "Probe/broken.png") << "not a png";
    // exists() is true for this file although it can't be decoded, so a true result does not
    // promise a real texture.
    EXPECT_TRUE(assets().exists("Probe/broken"));
    EXPECT_TRUE(assets().isPlaceholder(assets().texture("Probe/broken")));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AssetsTest, CacheKeepsTheSameTextureAcrossSceneReloads) {
    picture("Map/Sky_3", solidPixels(4, 4, 1, 2, 3));
    std::vector<eng::TextureId> seen;
    app->scenes().registerBuilder("Map", [](eng::Scene& s) {
        auto& sp = s.spawn("sky").add<eng::Sprite>("Map/Sky_3");
        sp.setSize({1, 1});
    });
    // Each round rebuilds the scene, and its sprite with it. The id has to stay the same and the
    // renderer must still hold one texture, so the cache outlives the scene.
    for (int i = 0; i < 3; ++i) {
        app->scenes().load("Map");
        app->step();
        seen.push_back(assets().texture("Map/Sky_3"));
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
    EXPECT_EQ(dynamic_cast<eng::HeadlessRenderer&>(renderer()).liveTextures(), 1u);
}

TEST_F(AssetsTest, ReplacedRendererGetsFreshTexturesWithoutRepeatingWarnings) {
    picture("Item/1000000", solidPixels(5, 7, 9, 9, 9));
    // Both a good and a missing picture are cached with the first renderer, so each has an old id
    // that must not be handed out after the swap.
    assets().texture("Item/1000000");
    assets().texture("Probe/missing");
    auto sdl = eng::SdlRenderer::createOffscreen();
    ASSERT_NE(sdl, nullptr);
    app->service<eng::RenderService>().setRenderer(std::move(sdl));
    const eng::TextureId id = assets().texture("Item/1000000");
    EXPECT_EQ(renderer().textureSize(id), (eng::Vec2{5, 7}));  // valid in the new renderer
    EXPECT_TRUE(assets().isPlaceholder(assets().texture("Probe/missing")));
    EXPECT_EQ(renderer().textureSize(assets().texture("Probe/missing")), (eng::Vec2{32, 32}));
    // The missing picture was looked up again in the new renderer, yet the only warning is the one
    // from before the swap.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AssetsTest, CountsPicturesDirectlyInAFolderOnce) {
    for (int i = 0; i < 3; ++i) picture("Probe/Monster_" + std::to_string(i), solidPixels(1, 1, 0, 0, 0));
    picture("Probe/Boss/Monster_9", solidPixels(1, 1, 0, 0, 0));  // a sub-folder does not count
    std::ofstream(root / "Probe/notes.txt") << "x";
    EXPECT_EQ(assets().countUnder("Probe"), 3);
    // A trailing slash makes no difference to the count.
    EXPECT_EQ(assets().countUnder("Probe/"), 3);
    EXPECT_EQ(assets().countUnder("ProbeNothing"), 0);
    EXPECT_EQ(assets().countUnder("Probe/.."), 0);
    EXPECT_EQ(assets().countUnder(root.string()), 0);  // absolute paths stay outside
}

TEST_F(AssetsTest, ExistsOnlyForPicturesInsideTheRoots) {
    picture("Probe/2000000", solidPixels(1, 1, 0, 0, 0));
    EXPECT_TRUE(assets().exists("Probe/2000000"));
    EXPECT_FALSE(assets().exists("Probe/2000001"));
    // This path leads back to a picture that exists, but it is refused because of the dot-dot
    // step.
    EXPECT_FALSE(assets().exists("Probe/../Probe/2000000"));
    EXPECT_FALSE(assets().exists(""));
}

TEST_F(AssetsTest, SpriteTakesThePictureSizeWhenItHasNone) {
    picture("Item/2000000", solidPixels(50, 20, 0, 0, 0));
    auto& o = app->scene().spawn("icon");
    o.setLocalScale({2.0f, -1.0f});
    auto& sp = o.add<eng::Sprite>("Item/2000000");
    // At 100 pixels per unit, 50 by 20 pixels give 0.5 by 0.2 units. The world size multiplies by
    // the scale without its sign: 0.5 * 2 = 1.0 and 0.2 * 1 = 0.2.
    EXPECT_EQ(sp.localBounds(), (eng::Vec2{0.5f, 0.2f}));
    EXPECT_EQ(sp.worldBounds(), (eng::Vec2{1.0f, 0.2f}));
    sp.setSize({0.3f, 0.3f});
    EXPECT_EQ(sp.localBounds(), (eng::Vec2{0.3f, 0.3f}));
}

// A sprite keeps its picture's texture between frames: after a renderer change it must draw with
// the texture made for the new renderer, not with an id that means another picture there.
TEST_F(AssetsTest, SpriteDrawsWithTheTextureOfTheCurrentRenderer) {
    picture("Item/2000000", solidPixels(50, 20, 0, 0, 0));
    app->scene().spawn("icon").add<eng::Sprite>("Item/2000000");
    auto& rs = app->service<eng::RenderService>();
    for (int round = 0; round < 2; ++round) {
        // The render service takes ownership below, so r is only valid until the next round
        // replaces this renderer.
        auto owned = std::make_unique<uitest::RecordingRenderer>();
        uitest::RecordingRenderer& r = *owned;
        // Ids that the previous renderer gave the picture now name another texture.
        for (int i = 0; i < 3 + 2 * round; ++i) r.createTexture(solidPixels(3, 3, 1, 1, 1));
        rs.setRenderer(std::move(owned));
        app->step();
        app->step();
        ASSERT_EQ(r.draws.size(), 1u) << "round " << round;
        EXPECT_EQ(r.textures.at(r.draws[0].texture), (eng::Vec2{50, 20})) << "round " << round;
        EXPECT_NEAR(r.draws[0].dst.w, 50.0f / eng::Sprite::kPixelsPerUnit * rs.camera().pixelsPerUnit, 0.01f);
    }
}

}  // namespace
