/*
 * Checks the craft screen around the make itself: the recipe rows, the tabs and filter that choose
 * which are shown, and the row taps that open, switch and close the recipe panel. The expected
 * rows come from predicates over product ids passed to productsWhere, and are compared with
 * shownProducts. Tests call start() first and then click the tab they need, because the screen
 * starts on the equipment tab. Bag changes are followed by a frame before a row's label is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/crafting/product_option_text.h"
#include "tests/game/crafting/craft_fixture.h"
#include "tests/support/case_names.h"

namespace {

using craft_test::CraftScreen;

// Integer division leaves the leading digit of a seven-digit id: 1010002 gives 1, 2000100 gives 2
// and 3000009 gives 3.
bool isEquipment(int id) { return id / 1000000 == 1; }
bool isConsumable(int id) { return id / 1000000 == 2; }
bool isMaterial(int id) { return id / 1000000 == 3; }
// A narrower range than isConsumable: 2000400 is inside it, while the potion 2010000 is a
// consumable outside it.
bool isStatItem(int id) { return id >= 2000000 && id <= 2009999; }
bool isGroup4(int id) { return id >= 2000400 && id <= 2000499; }
bool isGroup1(int id) { return id >= 2000100 && id <= 2000199; }

TEST_F(CraftScreen, OneRowPerRecipeInTableOrderWithNameAndOptionText) {
    start();
    const auto all = rows();
    ASSERT_EQ(all.size(), craft->recipes.size());
    // Guards against a table that loads nearly empty, for which the loop below would prove little.
    ASSERT_GT(all.size(), 50u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->db.id, craft->recipes[i].id);

    CraftList& tonic = row(2);  // 2000100, on a tab not shown: hidden rows got their labels at start too
    EXPECT_EQ(labelOf(tonic.gameObject(), 1).text(), TranslateTerm("Item/item_2000100_Name"));
    // The expected option text is built from the product's own table row, so the test follows the
    // table and repeats no wording.
    const ItemTable* product = item->rowIndex().find(2000100);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(labelOf(tonic.gameObject(), 2).text(), ProductOptionText(*product));
    EXPECT_FALSE(labelOf(tonic.gameObject(), 2).text().empty());
}

TEST_F(CraftScreen, StartsOnEquipmentTabWithItsButtonDarkAndDisabled) {
    start();
    EXPECT_EQ(shownProducts(), productsWhere(isEquipment));
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    for (std::size_t i = 0; i < 3; ++i) {
        eng::GameObject& b = *tabs.gameObject().child(i);
        // The selected tab is marked twice, by its dark colour and by being disabled, so both are
        // checked on all three buttons.
        EXPECT_EQ(b.get<eng::Image>()->color(), i == 0 ? darkGrey() : eng::Color::white()) << i;
        EXPECT_EQ(b.get<eng::Button>()->interactable(), i != 0) << i;
    }
    EXPECT_FALSE(tabs.filter->activeSelf());
}

// shown is the predicate for the rows expected on the tab. For a tab number outside 0 to 2 it is
// none: the rows all hide and the filter button keeps its earlier state.
struct TabCase {
    const char* name;
    int tab;
    bool (*shown)(int);
    bool filterShown;
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }
bool none(int) { return false; }
constexpr TabCase kTabs[] = {
    {"Equipment", 0, isEquipment, false}, {"Consumables", 1, isConsumable, true},
    {"Materials", 2, isMaterial, false},  {"UnknownTabPastTheEnd", 3, none, true},
    {"NegativeTab", -1, none, true},
};

class CraftTabs : public CraftScreen, public ::testing::WithParamInterface<TabCase> {};

TEST_P(CraftTabs, ShowTheRowsOfTheirItemClass) {
    const TabCase& c = GetParam();
    start();
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    tabs.Click(1);  // shows the filter button, so an unknown tab can be seen to leave it alone
    tabs.Click(c.tab);
    EXPECT_EQ(shownProducts(), productsWhere(c.shown));
    EXPECT_EQ(tabs.filter->activeSelf(), c.filterShown);
    // For tab 3 or -1 no index matches, so all three buttons must end up enabled.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.gameObject().child(std::size_t(i))->get<eng::Button>()->interactable(), i != c.tab);
}
INSTANTIATE_TEST_SUITE_P(Table, CraftTabs, ::testing::ValuesIn(kTabs), test_support::CaseName());

TEST_F(CraftScreen, FilterNarrowsConsumablesToOneStatGroupAndCloseShowsStatItemsOnly) {
    start();
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    CraftFilter& filter = *craft->gameObject().getInChildren<CraftFilter>(true);
    tabs.Click(1);
    // Without a product in this group the comparison after Click(4) would hold between two empty
    // lists.
    ASSERT_FALSE(productsWhere(isGroup1).empty());

    filter.Open();
    EXPECT_TRUE(filter.gameObject().activeSelf());
    filter.Click(4);
    EXPECT_FALSE(filter.gameObject().activeSelf());
    EXPECT_EQ(shownProducts(), productsWhere(isGroup1));
    // The filter value is not the group's digit in the id: value 4 shows ids from 2000100 to
    // 2000199, and value 2 those from 2000400 to 2000499. The click also works while the filter
    // window is closed.
    filter.Click(2);
    EXPECT_EQ(shownProducts(), productsWhere(isGroup4));
    // Values without rows, -1 among them, must empty the list and not fall back to the previous
    // group.
    for (int value : {3, 11, 14, 16, -1}) {
        filter.Click(value);
        EXPECT_TRUE(shownProducts().empty()) << value;
    }

    filter.Open();
    filter.Close();
    EXPECT_FALSE(filter.gameObject().activeSelf());
    EXPECT_EQ(shownProducts(), productsWhere(isStatItem));
    ASSERT_NE(productsWhere(isStatItem), productsWhere(isConsumable));  // potions are left out
    // Only leaving the tab and coming back brings the potions back.
    tabs.Click(0);
    tabs.Click(1);
    EXPECT_EQ(shownProducts(), productsWhere(isConsumable));
}

TEST_F(CraftScreen, RowSaysWhetherOneRunsMaterialsAreOwnedWhateverTheKeypadSays) {
    start();
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    tabs.Click(1);
    openOn(3);
    // Fifty runs of recipe 1 would need 150 of its material, yet the row below must turn to
    // craftable at 3.
    setKeypad("50");
    eng::Label& state = labelOf(row(1).gameObject(), 3);  // 3 x 3000000

    setInventory({{3000000, 2}});
    frames(1);
    EXPECT_EQ(state.text(), LocalizedTerms::Craft::craft_Not());
    EXPECT_EQ(state.color(), (eng::Color{1, 0, 0, 1}));
    setInventory({{3000000, 3}});
    frames(1);
    EXPECT_EQ(state.text(), LocalizedTerms::Craft::craft_Can());
    EXPECT_EQ(state.color(), darkGrey());

    // Two materials: the first short one decides.
    eng::Label& two = labelOf(row(3).gameObject(), 3);  // 2 x 3000000, 2 x 3000002
    // The first material is covered with 5 of 2 and the second is short with 1 of 2, so one
    // covered line must not be enough.
    setInventory({{3000000, 5}, {3000002, 1}});
    frames(1);
    EXPECT_EQ(two.text(), LocalizedTerms::Craft::craft_Not());
    setInventory({{3000000, 2}, {3000002, 2}});
    frames(1);
    EXPECT_EQ(two.text(), LocalizedTerms::Craft::craft_Can());
}

TEST_F(CraftScreen, RowTapOpensSwitchesAndClosesThePanel) {
    start();
    CraftTab& tabs = *craft->gameObject().getInChildren<CraftTab>(true);
    tabs.Click(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(panel->productDB.has_value());

    openOn(1);
    ASSERT_TRUE(panel->productDB.has_value());
    EXPECT_EQ(panel->productDB->id, 1);
    EXPECT_EQ(labelOf(*panel->recipeMain, 1).text(), TranslateTerm("Item/item_2000200_Name"));

    // Opening another row while the panel is open switches the recipe in place, without a closing
    // tap in between.
    openOn(3);
    EXPECT_EQ(panel->productDB->id, 3);
    EXPECT_EQ(lines().size(), 2u);

    // The second tap on the row whose recipe is open closes the panel and clears the recipe.
    row(3).Click();
    frames(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(panel->productDB.has_value());
}

TEST_F(CraftScreen, LeavingTheCraftTabClosesThePanelAndForgetsItsRecipe) {
    start();
    craft->gameObject().getInChildren<CraftTab>(true)->Click(1);
    openOn(1);
    tabBar().TabClick(1);  // the inventory
    frames(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(panel->productDB.has_value());
    // Coming back to the tab must not reopen the panel on the recipe that was open before.
    tabBar().TabClick(kCraftTab);
    frames(1);
    EXPECT_FALSE(panelOpen());
}

}  // namespace
