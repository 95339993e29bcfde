#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/items/item_use.h"
#include "game/items/slot.h"
#include "tests/game/items/item_panel_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

// Draws the panel and a pop-up through the off-screen renderer, for a look at the layout.
class ItemPanelLook : public itemwin_test::ItemPanelScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override { ASSERT_TRUE(pictures.install(app)); }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
};

TEST_F(ItemPanelLook, PanelAndUseDialogDraw) {
    ASSERT_NE(pictures.renderer(), nullptr);
    openPanel(own(2000000, 12), Slot::kInventory);
    frames(1);
    shoot("item_panel.png");
    sm->itemUse->Open();
    frames(2);
    shoot("item_panel_use.png");
}

}  // namespace
