/*
 * Pins down the exact rich text that CardPanel::OptionText builds from a card's level rows and the
 * owned level. Each test fills rows, passes pointers to them, and compares the whole string, tags
 * and line breaks included. The fixture runs an app in English because the option names are looked
 * up as localised terms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "game/data/localized_terms.h"
#include "game/progression/card_panel.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

// All rows share one id and tier; an option left at 0 gets no line in the text.
CardTable row(int lv, int attackPer = 0, int potionTime = 0, int stageJump = 0) {
    return CardTable::Of(
        {.id = 1101, .tier = 1, .lv = lv, .attackPer = attackPer, .stageJump = stageJump, .potionTime = potionTime});
}

// The terms in English, through a running app's localisation.
class CardPanelText : public uishell_test::ShellScene {
protected:
    std::vector<CardTable> rows;
    // The pointers lead into rows, so they hold until rows is next changed. The tests therefore
    // call this right inside the OptionText call.
    std::vector<const CardTable*> pointers() const {
        std::vector<const CardTable*> out;
        for (const auto& r : rows) out.push_back(&r);
        return out;
    }
    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
    }
    static std::string attack() { return LocalizedTerms::ItemInfo::option_Equip_AttackPer(); }
};

TEST_F(CardPanelText, OwnedLevelIsOpaqueAndClosedOthersFadedAndOpen) {
    // Level 3 carries two options, so its block has two lines, each starting with the level
    // number. It is also the owned level, which gives it alpha ff and the closing tag.
    rows = {row(1, 3), row(2, 6), row(3, 9, 0, 1), row(4, 12), row(5, 15)};
    const std::string jump = LocalizedTerms::ItemInfo::option_Card_StageJump();
    const std::string expected = "<color=#44444455>1 " + attack() + " : 3%\n" + "<color=#44444455>2 " + attack() +
                                 " : 6%\n" + "<color=#444444ff>3 " + attack() + " : 9%\n3 " + jump + " : 1%\n</color>" +
                                 "<color=#44444455>4 " + attack() + " : 12%\n" + "<color=#44444455>5 " + attack() +
                                 " : 15%\n";
    EXPECT_EQ(CardPanel::OptionText(pointers(), 3), expected);
}

TEST_F(CardPanelText, CardNotOwnedHasEveryBlockFadedAndNoClosingTag) {
    rows = {row(1, 3), row(2, 6)};
    // Level 0 matches no row, so no block becomes opaque.
    const std::string text = CardPanel::OptionText(pointers(), 0);
    EXPECT_EQ(text, "<color=#44444455>1 " + attack() + " : 3%\n<color=#44444455>2 " + attack() + " : 6%\n");
    EXPECT_EQ(text.find("</color>"), std::string::npos);
}

TEST_F(CardPanelText, EmptyRowsKeepOnlyTheirTagsAndPotionTimeHasNoPercent) {
    rows = {row(1, 0, 2), row(2)};
    EXPECT_EQ(
        CardPanel::OptionText(pointers(), 2),
        "<color=#44444455>1 " + LocalizedTerms::ItemInfo::option_Card_PotionTime() + " : 2\n<color=#444444ff></color>");
}

}  // namespace
