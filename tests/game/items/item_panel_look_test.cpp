#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/items/item_use.h"
#include "game/items/slot.h"
#include "tests/game/items/item_panel_fixture.h"

namespace {

// Draws the panel and a pop-up through the off-screen renderer, for a look at the layout.
class ItemPanelLook : public itemwin_test::ItemPanelScene {
protected:
    eng::SdlRenderer* sdl = nullptr;
    void beforeLoad() override {
        auto r = eng::SdlRenderer::createOffscreen();
        ASSERT_NE(r, nullptr);
        sdl = r.get();
        app.service<eng::RenderService>().setRenderer(std::move(r));
    }
    void shoot(const char* name) {
        const std::filesystem::path dir = VELLUM_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(sdl->screenshot(dir / name));
    }
};

TEST_F(ItemPanelLook, PanelAndUseDialogDraw) {
    ASSERT_NE(sdl, nullptr);
    openPanel(own(2000000, 12), Slot::kInventory);
    frames(1);
    shoot("item_panel.png");
    sm->itemUse->Open();
    frames(2);
    shoot("item_panel_use.png");
}

}  // namespace
