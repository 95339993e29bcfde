/*
 * Renders three card windows to PNG files and checks that each is visible in the frame. The one
 * test goes through them in turn on a single running scene: the collection tab, the result of a
 * ten-card draw, and the detail panel of one card.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/sdl_renderer.h"
#include "game/progression/card_list.h"
#include "game/progression/card_panel.h"
#include "game/ui/tab.h"
#include "tests/game/progression/card_fixture.h"
#include "tests/support/picture_check.h"
#include "tests/support/picture_taker.h"

namespace {

using cards_test::CardScene;

// Draws the collection, a draw result and a card's detail for a look at them, and checks that each
// window is on screen where it belongs.
class CardWindowsPicture : public CardScene {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        CardScene::SetUp();
        ASSERT_TRUE(pictures.install(app));
    }
    void shoot(const char* name) { EXPECT_TRUE(pictures.shoot(name)); }
    void expectShown(const eng::GameObject& panel) { EXPECT_TRUE(test_support::ShowsPanel(pictures.frame(), panel)); }
};

TEST_F(CardWindowsPicture, CollectionResultAndPanelRenderToPng) {
    start();
    // Levels from 1 to 5 and many cards left out put both star counts and faded cells into the
    // picture.
    own({{1101, 5}, {1103, 2}, {1202, 3}, {1301, 1}, {1402, 4}});
    setCash(2400);
    root("Menu").findChild("TabBar")->get<Tab>()->TabClick(3);
    frames(2);
    shoot("cards_collection.png");
    expectShown(*root("Menu").findChild("Panels")->findChild("Panel_Card"));

    // Ten rolls pair up with ten indexes in order: the first card takes 1e6 and index 0, the
    // fourth 9.9e6 and index 0. Keep both lists at ten entries.
    for (float roll : {1e6f, 6e6f, 9e6f, 9.9e6f, 2e6f, 3e6f, 7e6f, 5e6f, 8e6f, 4e6f}) rolls.pushFloat(roll);
    for (int i : {0, 1, 2, 0, 3, 4, 2, 1, 3, 5}) rolls.pushInt(i);
    purchase->Buy_10();
    frames(2);
    shoot("cards_result_flash.png");
    // The result is shot twice, soon after the purchase and again after a further second.
    frames(framesOf(1.0f));
    shoot("cards_result.png");
    eng::GameObject& result = *root("CardResult").findChild("Window");
    expectShown(result);
    EXPECT_TRUE(test_support::ShowsImage(pictures.frame(), *result.findChild("Title"), 0.6f));

    // The result is hidden first so that it does not lie over the card panel in the next picture.
    purchase->cardResultPanel->setActive(false);
    cards->content->child(0)->get<CardList>()->Click();
    frames(2);
    shoot("cards_panel.png");
    expectShown(*root("CardPanel").findChild("Window"));
}

}  // namespace
