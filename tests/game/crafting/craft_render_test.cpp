#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "tests/game/crafting/craft_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

// Draws the craft screen and its recipe panel with a realistic bag for a look at them.
class CraftPicture : public craft_test::CraftScreen {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        CraftScreen::SetUp();
        ASSERT_TRUE(pictures.install(app));
    }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
};

TEST_F(CraftPicture, CraftScreenAndRecipePanelRenderToPng) {
    start();
    setInventory({{3000000, 40}, {3000001, 3}, {3000002, 12}, {3000008, 1}, {2000300, 4}});
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    tabs.Click(1);
    frames(2);
    shoot("craft_screen.png");
    openOn(8);  // three materials, one short
    setKeypad("2");
    frames(2);
    shoot("craft_recipe.png");
    row(8).Click();
    craft->gameObject().getInChildren<CraftFilter>(true)->Open();
    frames(2);
    shoot("craft_filter.png");
    SUCCEED();
}

}  // namespace
