#include "game/scenes/ui_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/battle/dungeon.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/progression/daily_reward.h"
#include "game/ui/fade.h"
#include "game/ui/message.h"
#include "game/ui/scroll_tile.h"
#include "game/ui/tab.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

using eng::GameObject;

// The real interface scene, with a stage scene that is only the scrolling background.
class InterfaceScene : public uishell_test::ShellScene {
protected:
    eng::Input* input = nullptr;
    test_support::PictureTaker pictures;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        input = &app.service<eng::Input>();
        build = [](eng::Scene& s) { BuildUiScene(s); };
        app.scenes().registerBuilder("Map", [](eng::Scene& s) {
            auto& stage = s.spawn("Stage");
            BuildMapBackground(stage);
            const char* pictures[] = {"Map/Sky_1", "Map/Background_1", "Map/Tile_1"};
            for (std::size_t i = 0; i < 3; ++i) {
                auto* row = stage.child(i)->get<ScrollTile>();
                row->sprite = pictures[i];
                row->speed = 0.2f * float(i + 1);
            }
        });
    }
    void start(bool draw = false) {
        if (draw) { ASSERT_TRUE(pictures.install(app)); }
        load();
        app.scenes().load("Map", eng::LoadMode::Additive);
        for (std::size_t i = 0; i < 3; ++i) app.scenes().find("Map")->root(0).child(i)->get<ScrollTile>()->Setting();
        frame();
        // A new game opens the daily reward over everything; the player closes it first.
        Daily_Reward::Instance()->Close();
    }
    void frame() {
        app.step();
        input->beginFrame();
    }
    void tap(eng::Vec2 p) {
        input->pointerDown(p);
        frame();
        input->pointerUp(p);
        frame();
    }
    GameObject& root(const char* name) {
        GameObject* o = app.scenes().find("UI")->findRoot(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Tab& tabBar() { return *root("Menu").findChild("TabBar")->get<Tab>(); }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
};

TEST_F(InterfaceScene, TappingTheTabBarSwitchesPanels) {
    start();
    EXPECT_EQ(tabBar().openIndex(), 0);
    const float tabWidth = 720.0f / 6.0f;
    tap({tabWidth * 2.5f, 1220});
    EXPECT_EQ(tabBar().openIndex(), 2);
    tap({tabWidth * 1.5f, 1220});
    EXPECT_EQ(tabBar().openIndex(), 1);
    // The machine tab is locked on a new game: the tap goes nowhere.
    tap({tabWidth * 5.5f, 1220});
    EXPECT_EQ(tabBar().openIndex(), 1);
    Database::Instance()->stageMax = 25;
    frame();
    tap({tabWidth * 5.5f, 1220});
    EXPECT_EQ(tabBar().openIndex(), 5);
}

TEST_F(InterfaceScene, SettingsOpenFromTheHudAndCloseAgain) {
    start();
    GameObject& settings = root("Setting");
    EXPECT_FALSE(settings.activeSelf());
    tap({674, 46});
    EXPECT_TRUE(settings.activeSelf());
    tap({360, 780 - 12});  // the close button of the window
    EXPECT_FALSE(settings.activeSelf());
}

TEST_F(InterfaceScene, LocatorReachesTheMessagesAndTheFadeRebuildsTheStage) {
    start();
    SM* sm = SM::Instance();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(sm->message, nullptr);
    sm->message->PopupShorts("success_Reward");
    ASSERT_NE(Fade::Instance(), nullptr);
    ASSERT_NE(Dungeon::Instance(), nullptr);
    eng::Scene* before = app.scenes().find("Map");
    Fade::Instance()->FadeInOut(false);
    frames(framesOf(0.5f));
    EXPECT_NE(app.scenes().find("Map"), nullptr);
    EXPECT_EQ(Fade::Instance()->reloads(), 1);
    (void)before;
    // The notice belongs to the interface: the rebuild does not interrupt it.
    EXPECT_TRUE(root("Message").child(1)->activeSelf());
}

// A stage changes every few seconds early on: the black covers the stage only, under every layer of
// the interface, so a window open during the change stays drawn and takes taps.
TEST_F(InterfaceScene, FadeCoversTheStageAndLeavesTheWindowsDrawnAndTappable) {
    start(true);
    GameObject& settings = root("Setting");
    tap({674, 46});
    ASSERT_TRUE(settings.activeSelf());
    Fade& fade = *Fade::Instance();
    fade.FadeInOut(false);
    frames(framesOf(0.5f) - 1);
    ASSERT_TRUE(fade.fading);
    ASSERT_GT(fade.alpha(), 0.9f);

    const eng::RectF black = eng::uiFrameOf(fade.gameObject()).screenRect();
    EXPECT_EQ(black.x, 0);
    EXPECT_EQ(black.y, 0);
    EXPECT_EQ(black.w, 720);
    EXPECT_EQ(black.h, 640);  // down to the status band: the menu below is never covered
    const auto* fadeCanvas = root("Fade").get<eng::Canvas>();
    const auto layers = app.service<eng::UiSystem>().layerCanvases();
    for (const eng::Canvas* c : layers) {
        if (c == fadeCanvas || &c->gameObject().scene() != app.scenes().find("UI")) continue;
        EXPECT_GT(std::find(layers.begin(), layers.end(), c), std::find(layers.begin(), layers.end(), fadeCanvas))
            << c->gameObject().name() << " lies under the fade";
    }

    // The stage under the black is dark; the settings window over it is not.
    const eng::Pixels picture = pictures.frame();
    const auto stage = test_support::PixelAt(picture, 250, 150);
    EXPECT_LT(stage.r + stage.g + stage.b, 40);
    const eng::RectF window = eng::uiFrameOf(*settings.child(1)).screenRect();
    const auto panel = test_support::PixelAt(picture, int(window.x + 12), int(window.y + window.h / 2));
    EXPECT_GT(panel.r + panel.g + panel.b, 40) << "settings window hidden by the fade";

    tap({360, 780 - 12});  // its close button, in the middle of the stage change
    EXPECT_FALSE(settings.activeSelf());
    const float tabWidth = 720.0f / 6.0f;
    tap({tabWidth * 2.5f, 1220});
    EXPECT_EQ(tabBar().openIndex(), 2);
}

// Renders the interface over the stage background for a look at it: the plain screen, then the
// settings window with a pop-up and both notices.
TEST_F(InterfaceScene, RendersToPng) {
    start(true);
    Database* db = Database::Instance();
    db->stage = 50;
    db->stat_Lv = 12;
    db->cash = 12345;
    db->prestige = 3;
    frames(framesOf(0.25f));
    shoot("ui_scene.png");

    tap({720.0f / 6.0f * 1.5f, 1220});
    SM::Instance()->message->PopupShorts("success_Reward");
    SM::Instance()->message->MapPopup("map_Jump");
    frames(framesOf(0.75f));
    shoot("ui_scene_notices.png");

    root("Setting").setActive(true);
    frames(2);
    shoot("ui_scene_settings.png");

    SM::Instance()->message->Popup("notEnough_Cash");
    frames(2);
    shoot("ui_scene_popup.png");
}

}  // namespace
