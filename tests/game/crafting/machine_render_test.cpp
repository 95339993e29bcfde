#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/ui/tab.h"
#include "tests/game/crafting/machine_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using namespace machine_test;

// Draws the machine screen in its usual states and the recipe panel over it, for a look at them.
class MachinePicture : public MachineScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override {
        ASSERT_TRUE(pictures.install(app));
    }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
};

TEST_F(MachinePicture, MachineScreenAndRecipePanelRenderToPng) {
    ASSERT_NE(pictures.renderer(), nullptr);
    db->stageMax = 30;
    unlock(kGuardTonic);
    info(kGuardTonic)->auto_ = true;
    info(2)->lockCount = 20;
    unlock(kFocusTonic);
    db->machineListInfo.push_back(std::make_shared<MachineListInfo>(kGuardTonic, 2, 3, 4, true));
    own(kSlimeGel, 5);
    own(kTimber, 1);
    app.scenes().find("UI")->findRoot("Menu")->findChild("TabBar")->get<Tab>()->TabClick(5);
    frames(20);
    shoot("machines_screen.png");
    row(kFocusTonic)->Click();
    typeRuns("2");
    frames(2);
    shoot("machines_recipe.png");
    SUCCEED();
}

}  // namespace
