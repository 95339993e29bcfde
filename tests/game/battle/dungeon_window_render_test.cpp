#include <gtest/gtest.h>

#include <filesystem>

#include "engine/i18n/localization.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/battle/dungeon.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

// The whole game drawn with the dungeon window open on its first tab, for a look and for a few
// regions whose colours the window's rules fix.
class DungeonWindowPicture : public game_test::GameRun {
protected:
    eng::SdlRenderer* sdl = nullptr;
    void startDrawn() {
        startGame();
        app().service<eng::Localization>().setLanguage("en");
        auto r = eng::SdlRenderer::createOffscreen();
        ASSERT_NE(r, nullptr);
        sdl = r.get();
        app().service<eng::RenderService>().setRenderer(std::move(r));
    }
    // Mean brightness (0..255) of a screen rectangle of the last frame.
    double brightness(const eng::Pixels& f, int x0, int y0, int w, int h) const {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const std::size_t i = (std::size_t(y) * std::size_t(f.width) + std::size_t(x)) * 4;
                sum += (f.rgba[i] + f.rgba[i + 1] + f.rgba[i + 2]) / 3.0;
            }
        return sum / (w * h);
    }
};

TEST_F(DungeonWindowPicture, OpenWindowMarksTheOpenTabAndGreysTheRowsOutOfReach) {
    startDrawn();
    stepFrames(1);
    db().stageMax = 40;  // tab 0 holds stages 20 and 40 in reach, 80 and above not
    db().ticket = 4;
    Dungeon::Instance()->Open();
    stepFrames(2);
    const std::filesystem::path dir = VELLUM_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sdl->screenshot(dir / "dungeon_window.png"));

    const eng::Pixels f = sdl->lastFrame();
    ASSERT_EQ(f.width, eng::kLogicalWidth);
    // The open tab's face is dark grey under its plate, the others white.
    const double openTab = brightness(f, 28, 818, 12, 4);
    const double otherTab = brightness(f, 28 + 134, 818, 12, 4);
    EXPECT_LT(openTab, otherTab * 0.8) << openTab << " vs " << otherTab;
    // The gate pictures of rows 0 (stage 20) and 2 (stage 80), at the right end of each row.
    const int gateX = 8 + 16 + 8 + 594;
    const int rowY0 = 704 + 128 + 5 + 3;
    const double inReach = brightness(f, gateX, rowY0, 50, 50);
    const double outOfReach = brightness(f, gateX, rowY0 + 2 * 60, 50, 50);
    EXPECT_LT(outOfReach, inReach * 0.7) << outOfReach << " vs " << inReach;
}

}  // namespace
