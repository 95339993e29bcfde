/*
 * Renders the interface, the confirmation and the stat window from one prepared record; the test
 * checks only that each picture was taken, and how they look is left to the person viewing them.
 */
#include <gtest/gtest.h>

#include "engine/i18n/localization.h"
#include "game/data/database.h"
#include "game/progression/prestige.h"
#include "game/progression/prestige_stat.h"
#include "game/scenes/ui_scene.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

// Draws the prestige confirmation and the stat window for a look at them.
class PrestigeWindowsPicture : public uishell_test::ShellScene {
protected:
    test_support::PictureTaker pictures;
    void SetUp() override {
        ShellScene::SetUp();
        ASSERT_TRUE(pictures.install(app));
        app.service<eng::Localization>().setLanguage("en");
        build = [](eng::Scene& s) { BuildUiScene(s); };
    }
};

TEST_F(PrestigeWindowsPicture, ConfirmationAndStatWindowRenderToPng) {
    load();
    frames(1);
    Database& db = *Database::Instance();
    db.stage = 137;
    db.prestige = 420;
    db.stat_AttackPrestige = 12;
    db.stat_DamagePrestige = 60;
    frames(2);
    EXPECT_TRUE(pictures.shoot("prestige_hud.png"));
    app.scenes().find("UI")->findRoot("Prestige")->get<Prestige>()->Open();
    frames(2);
    EXPECT_TRUE(pictures.shoot("prestige_window.png"));
    PrestigeStat& stat = *app.scenes().find("UI")->findRoot("PrestigeStat")->get<PrestigeStat>();
    stat.Open();
    // With 12 levels applied, the two buys in row 0 cost 39 and 42, and the one in row 3 costs 3,
    // so the picture shows 336 of the 420 points left.
    stat.Plus(0);
    stat.Plus(0);
    stat.Plus(3);
    frames(2);
    EXPECT_TRUE(pictures.shoot("prestige_stat.png"));
}

}  // namespace
