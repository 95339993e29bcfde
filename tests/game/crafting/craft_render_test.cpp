/*
 * Takes pictures of the craft screen, the recipe panel and the filter, and checks on the drawn
 * frame that each is visible. One test walks through the three states in order, shooting first and
 * then checking the panel against the picture taker's frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "tests/game/crafting/craft_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

// Draws the craft screen and its recipe panel with a realistic bag for a look at them, and checks that
// each is on screen where it belongs.
class CraftPicture : public craft_test::CraftScreen {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        CraftScreen::SetUp();
        // The picture taker is installed before the test calls start(), and a fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(pictures.install(app));
    }
    // A failed picture is recorded without ending the test, so the later states are still drawn.
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
    eng::GameObject& uiRoot(const char* name) { return *app.scenes().find("UI")->findRoot(name); }
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(pictures.frame(), panel)); }
};

TEST_F(CraftPicture, CraftScreenAndRecipePanelRenderToPng) {
    start();
    setInventory({{3000000, 40}, {3000001, 3}, {3000002, 12}, {3000008, 1}, {2000300, 4}});
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    tabs.Click(1);
    frames(2);
    shoot("craft_screen.png");
    expectShown(*uiRoot("Menu").findChild("Panels")->findChild("Panel_Craft"));
    openOn(8);  // three materials, one short
    setKeypad("2");
    frames(2);
    shoot("craft_recipe.png");
    eng::GameObject& recipe = *uiRoot("CraftRecipe").findChild("Window");
    expectShown(recipe);
    EXPECT_TRUE(test_support::ShowsImage(pictures.frame(), *recipe.findChild("RecipeMain"), 0.5f));
    // A second tap on the open recipe's row closes its panel, so it does not lie over the filter
    // in the last picture.
    row(8).Click();
    CraftFilter& filter = *craft->gameObject().getInChildren<CraftFilter>(true);
    filter.Open();
    frames(2);
    shoot("craft_filter.png");
    expectShown(filter.gameObject());
}

}  // namespace
