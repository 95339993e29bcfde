#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/battle/stage_effect.h"
#include "game/battle/status_text.h"
#include "game/data/sm.h"
#include "game/progression/daily_reward.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/support/picture_check.h"

namespace {

// The whole game with the bars, the stats panel and the stage effects panel drawn, for a look, and
// checked to be on screen where they belong.
class StatusWindowsPicture : public game_test::GameRun {
protected:
    eng::SdlRenderer* sdl = nullptr;
    void startDrawn() {
        startGame();
        auto r = eng::SdlRenderer::createOffscreen();
        ASSERT_NE(r, nullptr);
        sdl = r.get();
        app().service<eng::RenderService>().setRenderer(std::move(r));
        stepFrames(1);
        // A new game opens the daily reward over everything; the player closes it first.
        if (SM* sm = SM::Instance(); sm && sm->daily_Reward) sm->daily_Reward->Close();
    }
    void shoot(const char* name) {
        const std::filesystem::path dir = VELLUM_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(sdl->screenshot(dir / name));
    }
    eng::GameObject& uiRoot(const char* name) { return *app().scenes().find("UI")->findRoot(name); }
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(sdl->lastFrame(), panel)); }
};

TEST_F(StatusWindowsPicture, BarsAndPanelsRenderToPng) {
    startDrawn();
    stepSeconds(3.0f);
    shoot("status_bars.png");
    // Each bar shows its fill as far as it reaches and its dark track after that.
    const eng::GameObject& area = *uiRoot("Menu").findChild("StatusArea");
    for (const char* role : {"PlayerHP", "PlayerMP"}) {
        const eng::GameObject& fill = *area.findChild(role)->findChild("Fill Area")->child(0);
        EXPECT_GT(fill.get<eng::RectTransform>()->screenRect().w, 20.0f) << role;
        EXPECT_TRUE(test_support::ShowsImage(sdl->lastFrame(), fill, 0.6f)) << role;
    }

    auto& stats = *uiRoot("StatusText").get<StatusText>();
    stats.Open();
    stepFrames(1);
    shoot("status_stats_panel.png");
    expectShown(*uiRoot("StatusText").findChild("Window"));
    stats.Close();

    db().stage = 5000;
    auto& effects = *uiRoot("StageEffect").get<StageEffect>();
    effects.Open();
    stepFrames(1);
    shoot("status_stage_effects.png");
    expectShown(*uiRoot("StageEffect").findChild("Window"));
}

}  // namespace
