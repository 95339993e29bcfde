/*
 * These tests look up display texts by keys of the form category/term, both through fixed getters
 * and through keys built from ids at run time. The fixture registers a localization service on a
 * headless app, and the getters reach it without being handed the app. The last two tests use no
 * fixture: one checks the shape and number of the fixed keys, the other what a getter returns
 * while no app exists.
 */
#include "game/data/localized_terms.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELLUM_SOURCE_DIR) / "tests/fixtures/i18n";

class Terms : public ::testing::Test {
protected:
    // app must be declared before terms, because members are initialized in order and terms refers
    // to the service that app has just been given.
    eng::App app{eng::App::headless({})};
    eng::Localization& terms = app.setService(std::make_shared<eng::Localization>(kFixtures));
    void SetUp() override {
        // The sink is shared by the whole process, so TearDown has to reset it or later tests
        // would log into this silent one.
        eng::log::setSink([](eng::log::Level, std::string_view, std::string_view) {});
    }
    void TearDown() override { eng::log::setSink({}); }
};

TEST_F(Terms, GettersTranslateTheirKeyAtEveryCall) {
    EXPECT_EQ(LocalizedTerms::Dungeon::ticket(), TranslateTerm("Dungeon/ticket"));
    EXPECT_EQ(LocalizedTerms::Dungeon::ticket(), "Tickets");
    // The same getter must now give the Korean text, which fails if a getter keeps its first
    // result.
    terms.setLanguage("ko");
    EXPECT_EQ(LocalizedTerms::Dungeon::ticket(), "입장권");
    // Without texts a getter shows its own key, so a missing term is visible, and which one it is.
    EXPECT_EQ(LocalizedTerms::ItemInfo::option_Equip_AttackPer(), "ItemInfo/option_Equip_AttackPer");
    EXPECT_EQ(LocalizedTerms::Stage::stage_Effect_stageForce_1(), "Stage/stage_Effect_stageForce_1");
    EXPECT_EQ(LocalizedTerms::Process::process_3(), "Process/process_3");
}

TEST_F(Terms, RunTimeKeysAreBuiltInPlainDecimal) {
    // Digits must come without grouping: 2000000 gives item_2000000_Name, and a separator inside
    // the number would miss the stored key.
    EXPECT_EQ(TermKeys::itemName(2000000), "Item/item_2000000_Name");
    EXPECT_EQ(TranslateTerm(TermKeys::itemName(2000000)), "Small Stone");
    EXPECT_EQ(TermKeys::itemType(201), "ItemInfo/type_201");
    EXPECT_EQ(TermKeys::message("max_Stack"), "Message/message_max_Stack");
    EXPECT_EQ(TermKeys::quest(1234), "Quest/quest_1234");
    EXPECT_EQ(TermKeys::tutorial(2), "Tutorial/tutorial_2");
    EXPECT_EQ(TermKeys::banned("Refund"), "Banned/banned_Refund");
}

TEST(FixedTerms, SeventySixDistinctKeysOfCategoryAndTerm) {
    const auto keys = LocalizedTerms::AllFixedKeys();
    EXPECT_EQ(keys.size(), 76u);
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), keys.size());
    std::size_t itemInfo = 0;
    // Each key needs a non-empty category and exactly one slash; the comparison in the last line
    // adds 1 for a match and 0 otherwise.
    for (auto key : keys) {
        const auto slash = key.find('/');
        ASSERT_NE(slash, std::string_view::npos) << key;
        EXPECT_GT(slash, 0u) << key;
        EXPECT_EQ(key.find('/', slash + 1), std::string_view::npos) << key;
        itemInfo += key.starts_with("ItemInfo/");
    }
    EXPECT_EQ(itemInfo, 43u);
    EXPECT_TRUE(distinct.contains("Stage/stage_Max_Prestige"));
    EXPECT_TRUE(distinct.contains("ItemInfo/option_Consume_StageForce_1"));
}

TEST(FixedTerms, WithoutAnAppAKeyIsItsOwnText) {
    // Precondition of the test: an app left alive elsewhere could supply translations and hide the
    // fallback.
    ASSERT_EQ(eng::App::current(), nullptr);
    EXPECT_EQ(LocalizedTerms::Craft::craft_Can(), "Craft/craft_Can");
}

}  // namespace
