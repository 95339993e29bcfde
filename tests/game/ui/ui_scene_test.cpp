#include "game/scenes/ui_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/dungeon.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/progression/daily_reward.h"
#include "game/ui/fade.h"
#include "game/ui/message.h"
#include "game/ui/scroll_tile.h"
#include "game/ui/tab.h"
#include "tests/game/ui/ui_shell_fixture.h"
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
