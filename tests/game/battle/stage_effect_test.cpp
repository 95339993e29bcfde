/*
 * Checks the text that lists the effects of a stage, and the panel that shows it. The text is
 * first compared as a whole for chosen stages, which fixes the sections, their order and the gaps
 * between them. The panel is then opened and the stage changed under it, to see that the label
 * follows the database. The last test reaches the panels through the buttons of the status area.
 */
#include "game/battle/stage_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/battle/status_text.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "tests/game/battle/status_views_fixture.h"

namespace {

using battle_test::StatusViews;

// The sections by their English texts, so a wrong term or a wrong order shows as text.
const std::string kIgnoreDef = "Monster defense ignore\nTIP : Defense ignore";
const std::string kSlow = "Stage slow\nTIP : Slow resistance";
const std::string kForce = "Monster stage force\nTIP : Stage force";
// A function and not a constant, so the terms are looked up while the test runs and not during
// static initialisation.
std::string speedSection() {
    return TranslateTerm("Stage/stage_Effect_SpeedPenalty") +
           "\nTIP : " + TranslateTerm("ItemInfo/option_Consume_MoveSpeed") + ", " +
           TranslateTerm("ItemInfo/option_Consume_AttackSpeed") + ", " +
           TranslateTerm("ItemInfo/option_Consume_BulletSpeed");
}
std::string statSection() {
    return TranslateTerm("Stage/stage_Effect_StatPenalty") +
           "\nTIP : " + TranslateTerm("ItemInfo/option_Consume_CritRate") + ", " +
           TranslateTerm("ItemInfo/option_Consume_Avoid") + ", " + TranslateTerm("ItemInfo/option_Consume_Exp") + ", " +
           TranslateTerm("ItemInfo/option_Consume_Drop");
}

class StageEffectText : public StatusViews {};

// Above the deep stages the panel says that nothing applies yet, not only its title.
const std::string kNone = "Stage effects\nNone yet: the first one begins at stage 800.";

TEST_F(StageEffectText, SectionsAppearInTheirOrderAsTheStageDeepens) {
    startViews();
    const std::string gap = "\n\n";
    struct Case {
        int stage;
        std::string text;
    };
    // The rows stand on both sides of the steps at 800, 1000 and 3000: 799 still has nothing and
    // 800 has the first section, while 999 has one section and 1000 has three.
    const Case cases[] = {
        {1, kNone},
        {799, kNone},
        {800, kIgnoreDef},
        {999, kIgnoreDef},
        {1000, kIgnoreDef + gap + kSlow + gap + kForce},
        {2999, kIgnoreDef + gap + kSlow + gap + kForce},
        {3000, kIgnoreDef + gap + kSlow + gap + kForce + gap + statSection()},
        // The speed penalty starts deepest yet stands before the stat penalty.
        {5000, kIgnoreDef + gap + kSlow + gap + kForce + gap + speedSection() + gap + statSection()},
        {10000, kIgnoreDef + gap + kSlow + gap + kForce + gap + speedSection() + gap + statSection()},
    };
    for (const Case& c : cases) EXPECT_EQ(StageEffect::EffectText(c.stage), c.text) << "stage " << c.stage;
    // The expected text comes from the same lookups as the real one, so a wrong term could match
    // itself; this checks one against plain English.
    EXPECT_NE(speedSection().find("Move speed, "), std::string::npos) << "movement speed is the first tip";
}

TEST_F(StageEffectText, PanelOpensWithTheCurrentStageAndFollowsIt) {
    startViews();
    eng::GameObject* root = app.scene().findRoot("StageEffect");
    ASSERT_NE(root, nullptr);
    StageEffect& panel = *root->get<StageEffect>();
    EXPECT_FALSE(root->activeSelf());

    db->stage = 800;
    panel.Open();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(panel.effectsText->text(), kIgnoreDef) << "built on opening, before the next frame";

    // Going back under 800 must remove the section again, and here a step is needed, since the
    // panel is already open.
    db->stage = 799;
    step();
    EXPECT_EQ(panel.effectsText->text(), kNone);

    panel.Close();
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(StageEffectText, StatusBandButtonsOpenBothPanels) {
    startViews();
    eng::GameObject* area = app.scene().findRoot("Menu")->findChild("StatusArea");
    // The click goes through the button itself, so the test also covers its link to the panel.
    area->findChild("StatusButton")->get<eng::Button>()->click();
    EXPECT_TRUE(app.scene().findRoot("StatusText")->get<StatusText>()->IsOpen());
    area->findChild("StageEffectButton")->get<eng::Button>()->click();
    EXPECT_TRUE(app.scene().findRoot("StageEffect")->activeSelf());
}

}  // namespace
