#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/items/inventory_slot.h"
#include "game/items/item_book.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

using items_test::ItemWindows;

// Draws the quick-slots, the item book and an upgrade dialog for a look at them, and checks that
// each is on screen where it belongs.
class ItemExtrasPicture : public ItemWindows {
protected:
    test_support::PictureTaker pictures;
    eng::GameObject& bookObject() {
        return *root("Menu").findChild("Panels")->findChild("Panel_Inventory")->findChild("ItemBook");
    }
    void SetUp() override {
        ItemWindows::SetUp();
        ASSERT_TRUE(pictures.install(app));
    }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(pictures.frame(), panel)); }
};

TEST_F(ItemExtrasPicture, QuickSlotsBookAndUpgradeRenderToPng) {
    start();
    setInventory({{2010000, 45}, {2010101, 7}, {3000000, 99}, {2000100, 100}});
    db->potionHP = 2010000;
    db->potionMP = 2010101;
    db->cash = 500;
    for (int i = 0; i < 3; ++i) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(1000000 + i, 100));
    db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(3000001, 40));
    tabBar().TabClick(1);
    frames(2);
    shoot("items_quick_slots.png");
    // Both slots stand out of the empty stage, each in its own place.
    for (const char* slot : {"Potion_HP", "Potion_MP"})
        EXPECT_TRUE(test_support::ShowsOver(pictures.frame(), *root("PotionSlots").findChild(slot), {0, 0, 0}));
    bookObject().get<ItemBook>()->Open();
    frames(2);
    shoot("items_item_book.png");
    expectShown(*bookObject().findChild("Window"));
    bookObject().get<ItemBook>()->Close();
    root("InventorySlot").get<InventorySlot>()->Open();
    frames(2);
    shoot("items_slot_upgrade.png");
    expectShown(*root("InventorySlot").findChild("Window"));
}

}  // namespace
