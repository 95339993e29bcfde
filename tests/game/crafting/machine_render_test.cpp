/*
 * Takes pictures of the machine screen with machines in different states and of the recipe panel
 * over it, and checks that each is visible. The records and the bag are written first, then the
 * screen is given frames to draw them before the first picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/ui/tab.h"
#include "tests/game/crafting/machine_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

using namespace machine_test;

// Draws the machine screen in its usual states and the recipe panel over it, for a look at them, and
// checks that each is on screen where it belongs.
class MachinePicture : public MachineScene {
protected:
    test_support::PictureTaker pictures;
    // The hook lets the picture taker be installed before the scene is loaded.
    void beforeLoad() override { ASSERT_TRUE(pictures.install(app)); }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
    eng::GameObject& uiRoot(const char* name) { return *app.scenes().find("UI")->findRoot(name); }
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(pictures.frame(), panel)); }
};

TEST_F(MachinePicture, MachineScreenAndRecipePanelRenderToPng) {
    ASSERT_NE(pictures.renderer(), nullptr);
    db->stageMax = 30;
    unlock(kGuardTonic);
    info(kGuardTonic)->auto_ = true;
    // A partly filled lock count leaves this machine locked, so the picture also has a row showing
    // its progress.
    info(2)->lockCount = 20;
    unlock(kFocusTonic);
    // This machine has two runs queued, 3 seconds left, 4 units held and auto on.
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 2, 3, 4, true));
    own(kSlimeGel, 5);
    own(kTimber, 1);
    uiRoot("Menu").findChild("TabBar")->get<Tab>()->TabClick(5);
    frames(20);
    shoot("machines_screen.png");
    expectShown(*uiRoot("Menu").findChild("Panels")->findChild("Panel_Machine"));
    row(kFocusTonic)->Click();
    // Two runs need 4 of each material; with 5 and 1 owned, one line shows as covered and the
    // other as short.
    typeRuns("2");
    frames(2);
    shoot("machines_recipe.png");
    eng::GameObject& recipe = *uiRoot("MachineRecipe").findChild("Window");
    expectShown(recipe);
    EXPECT_TRUE(test_support::ShowsImage(pictures.frame(), *recipe.findChild("RecipeMain"), 0.5f));
}

}  // namespace
