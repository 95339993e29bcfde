/*
 * Fills the bag and the worn items, then walks through the inventory tab, its filter pop-up and
 * the equipment tab. For each it steps frames, takes a picture and checks that the panel appears
 * in the captured frame. The order matters, since each picture shows whatever the tabs and pop-ups
 * were last set to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/items/inventory.h"
#include "game/items/inventory_filter.h"
#include "game/items/item_equipment.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

using items_test::ItemWindows;

// Draws the two windows with a realistic bag for a look at them, and checks that each is on screen
// where it belongs.
class ItemWindowsPicture : public ItemWindows {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        ItemWindows::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no picture is
        // attempted without a working renderer.
        ASSERT_TRUE(pictures.install(app));
    }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
    eng::GameObject& tabPanel(const char* name) { return *root("Menu").findChild("Panels")->findChild(name); }
    // Looks at the frame held by the picture taker, so call it after shoot() for the same window.
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(pictures.frame(), panel)); }
};

TEST_F(ItemWindowsPicture, InventoryAndEquipmentRenderToPng) {
    start();
    setInventory({{2000000, 3},
                  {1000002, 1},
                  {1030001, 2},
                  {2000100, 100},
                  {2000301, 12},
                  {2010000, 45},
                  {2010101, 7},
                  {3000000, 99},
                  {3000004, 250},
                  {1050003, 1},
                  {2020000, 8}});
    // Worn records go straight into the database and don't come out of the bag above, so neither
    // list affects the other.
    for (int id : {1000001, 1010002, 1040004, 1090000}) db->equipmentInfo.push_back(std::make_shared<ItemInfo>(id, 1));
    tabBar().TabClick(1);
    frames(2);
    shoot("items_inventory.png");
    expectShown(tabPanel("Panel_Inventory"));
    InventoryFilter& filter = *sm->inventory->gameObject().getInChildren<InventoryFilter>(true);
    filter.Open();
    frames(1);
    shoot("items_inventory_filter.png");
    expectShown(filter.gameObject());
    // Closed before the tab changes, so the pop-up isn't left open for the equipment picture.
    filter.Close();
    tabBar().TabClick(0);
    frames(2);
    shoot("items_equipment.png");
    expectShown(tabPanel("Panel_Equipment"));
}

}  // namespace
