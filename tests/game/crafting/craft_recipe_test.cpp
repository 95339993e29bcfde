/*
 * Checks what one make in the craft panel does to the bag, the saved data, the sounds and the
 * machine records. A test fills the bag, opens a recipe with openOn, types the runs on the keypad,
 * calls Make and reads the results back. CraftMake brings the screen up on tab 1, and the table
 * suites for runs, refusals and unlock progress derive from it. A refused make must leave all of
 * that state as it was, so those tests compare values taken just before the call. Panel labels are
 * read after a frame, since they are refreshed there.
 */
#include <gtest/gtest.h>

#include "game/items/item_panel.h"
#include "tests/game/crafting/craft_fixture.h"
#include "tests/support/case_names.h"

namespace {

using craft_test::CraftScreen;

class CraftMake : public CraftScreen {
protected:
    void SetUp() override {
        CraftScreen::SetUp();
        start();
        // Tab 1 lists the consumables, so the rows for recipes 1, 3 and 6 are on it: their
        // products 2000200, 2000300 and 2010000 all start with 2.
        craft->gameObject().getInChildren<CraftTab>(true)->Click(1);
        frames(1);
    }
};

// Pairs the text typed on the keypad with the run count the panel must settle on. Zero and
// negative text both end as one run, so a make never runs zero times here.
struct RunsCase {
    const char* name;
    const char* keypad;
    int runs;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }
constexpr RunsCase kRuns[] = {
    {"ZeroIsOneRun", "0", 1},      {"OneRun", "1", 1}, {"TwoRuns", "2", 2}, {"SevenRuns", "7", 7},
    {"NegativeIsOneRun", "-5", 1},
};

class CraftRuns : public CraftMake, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(CraftRuns, MakeScalesMaterialsAndProductByTheKeypadRuns) {
    const RunsCase& c = GetParam();
    setInventory({{3000000, 100}, {3000002, 100}});
    openOn(3);  // 2 x 3000000 + 2 x 3000002 -> 1 x 2000300
    setKeypad(c.keypad);
    EXPECT_EQ(panel->quantity, c.runs);
    panel->Make();
    // With 2 runs each material drops from 100 to 96, and with 7 runs to 86, while the product
    // count equals the runs.
    EXPECT_EQ(owned(3000000), 100 - 2 * c.runs);
    EXPECT_EQ(owned(3000002), 100 - 2 * c.runs);
    EXPECT_EQ(owned(2000300), c.runs);
}
INSTANTIATE_TEST_SUITE_P(Table, CraftRuns, ::testing::ValuesIn(kRuns), test_support::CaseName());

TEST_F(CraftMake, SuccessSavesPlaysNotifiesAndKeepsThePanelOpenOnOneRun) {
    setInventory({{3000000, 10}});
    openOn(6);  // 2 x 3000000 -> 2 x 2010000
    setKeypad("3");
    // Both values are taken before the make, so the checks below measure this call alone and not
    // what the setup saved or played.
    const std::string before = stored();
    const std::size_t sounds = effects("Sound/craft");
    panel->Make();
    // Three runs take 3 x 2 = 6 of the 10 materials and give 3 x 2 = 6 products.
    EXPECT_EQ(inventory(), (items_test::Stacks{{3000000, 4}, {2010000, 6}}));
    EXPECT_NE(stored(), before);
    EXPECT_EQ(effects("Sound/craft"), sounds + 1);
    // Make itself puts the keypad back to 1, before a frame has run; the panel's quantity is
    // checked after the frame.
    EXPECT_EQ(keypadText(), "1");
    frames(1);
    EXPECT_EQ(shortText(), messageText("craft_Complete"));
    EXPECT_EQ(popupText(), "");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(panel->quantity, 1);
}

// Holds a bag that cannot satisfy the recipe and the message expected for it. With recipe 3, three
// runs need 6 of 3000000, so 5 is short. In the slot case 15 stacks fill the bag and 47 of the
// material would remain, so no slot comes free. In the stack case 95 + 3 x 2 = 101 passes the
// limit of 100.
struct RefusalCase {
    const char* name;
    items_test::Stacks bag;
    int recipe;
    const char* runs;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
// The stack limit at level 0 is 100 and there are 15 slots.
const RefusalCase kRefusals[] = {
    {"ShortMaterial", {{3000000, 5}, {3000002, 100}}, 3, "3", "notEnough_Item"},
    {"SecondMaterialShort", {{3000000, 100}, {3000002, 1}}, 3, "1", "notEnough_Item"},
    {"MaterialNotOwned", {{3000002, 100}}, 3, "1", "notEnough_Item"},
    {"NoFreeSlotForNewProduct",
     {{3000000, 50},
      {1000000, 1},
      {1000001, 1},
      {1000002, 1},
      {1000003, 1},
      {1000004, 1},
      {1010000, 1},
      {1010001, 1},
      {1010002, 1},
      {1020000, 1},
      {1020001, 1},
      {1020002, 1},
      {1030000, 1},
      {1030001, 1},
      {1030002, 1}},
     1,
     "1",
     "notEnough_Slot"},
    {"StackWouldPassLimit", {{3000000, 100}, {2010000, 95}}, 6, "3", "max_Stack"},
};

class CraftRefusals : public CraftMake, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CraftRefusals, RefuseTheWholeMakeWithAPopup) {
    const RefusalCase& c = GetParam();
    setInventory(c.bag);
    // Starting from 0 makes unlock progress added by a refused make visible.
    machine(c.recipe).lockCount = 0;
    openOn(c.recipe);
    setKeypad(c.runs);
    const std::string before = stored();
    const std::size_t sounds = effects("Sound/craft");
    panel->Make();
    EXPECT_EQ(popupText(), messageText(c.message));
    // The bag must match in full: a make that took the first material before finding the second
    // one short would fail here.
    EXPECT_EQ(inventory(), c.bag);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(effects("Sound/craft"), sounds);
    EXPECT_EQ(machine(c.recipe).lockCount, 0);
    // A refusal keeps the typed runs, unlike a success, which returns the keypad to 1.
    EXPECT_EQ(keypadText(), c.runs);
}
INSTANTIATE_TEST_SUITE_P(Table, CraftRefusals, ::testing::ValuesIn(kRefusals), test_support::CaseName());

TEST_F(CraftMake, AnOwnedProductNeedsNoFreeSlot) {
    items_test::Stacks bag = {{3000000, 50}, {2000200, 1}};
    // These 13 single items and the two stacks above fill the 15 slots, with product 2000200
    // already holding one of them.
    for (int id : {1000000, 1000001, 1000002, 1000003, 1000004, 1010000, 1010001, 1010002, 1020000, 1020001, 1020002,
                   1030000, 1030001})
        bag.push_back({id, 1});
    ASSERT_EQ(bag.size(), 15u);
    setInventory(bag);
    openOn(1);
    panel->Make();
    EXPECT_EQ(popupText(), "");
    // The new unit joins the owned stack, so a full bag is no obstacle; the keypad is left alone
    // and one run takes 3 of the 50 materials.
    EXPECT_EQ(owned(2000200), 2);
    EXPECT_EQ(owned(3000000), 47);
}

TEST_F(CraftMake, AMaterialShownInTheItemPanelDoesNotBlockCrafting) {
    // Exactly one run's need, so the make succeeds only if the stack shown in the item panel
    // counts in full.
    setInventory({{3000000, 3}});
    sm->itemPanel->itemInfo = item->itemInfo.front();
    sm->itemPanel->slotNum = 1;
    sm->itemPanel->Open();
    openOn(1);
    panel->Make();
    EXPECT_EQ(owned(2000200), 1);
    EXPECT_EQ(owned(3000000), 0);
}

// Gives the lock count before the make, the runs, and the count expected after. From 45, four runs
// add 8 and stop at 50 instead of 53, while a count of 100 is not pulled down to 50.
struct LockCase {
    const char* name;
    int before;
    const char* runs;
    int after;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
// Recipe 6 makes 2 per run.
constexpr LockCase kLocks[] = {
    {"FromNothing", 0, "4", 8},    {"BelowFifty", 40, "4", 48},   {"ReachesFiftyExactly", 45, "4", 50},
    {"StopsAtFifty", 49, "7", 50}, {"AlreadyFifty", 50, "4", 50}, {"AboveFiftyIsKept", 100, "4", 100},
};

class CraftUnlockProgress : public CraftMake, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CraftUnlockProgress, RaisesTheMachinesLockCountByProductsMadeUpToFifty) {
    const LockCase& c = GetParam();
    setInventory({{3000000, 100}});
    machine(6).lockCount = c.before;
    machine(1).lockCount = 7;
    openOn(6);
    setKeypad(c.runs);
    panel->Make();
    EXPECT_EQ(machine(6).lockCount, c.after);
    EXPECT_EQ(machine(1).lockCount, 7);  // only the recipe's own machine
}
INSTANTIATE_TEST_SUITE_P(Table, CraftUnlockProgress, ::testing::ValuesIn(kLocks), test_support::CaseName());

TEST_F(CraftMake, AMaterialListedTwiceIsCheckedForItsWholeNeed) {
    // 2 + 2 of one material while 3 are owned: each line alone would pass, the make must not.
    panel->materialDB.push_back({900, 3000000, 2});
    panel->materialDB.push_back({900, 3000000, 2});
    setInventory({{3000000, 3}});
    panel->RecipeList({900, 2000100, 1, 1});
    // RecipeList is called directly here instead of through a row tap, so the test turns the
    // canvas on itself.
    panel->canvas()->setEnabled(true);
    frames(1);
    panel->Make();
    EXPECT_EQ(popupText(), messageText("notEnough_Item"));
    EXPECT_EQ(inventory(), (items_test::Stacks{{3000000, 3}}));
}

TEST_F(CraftMake, MaterialLinesShowOwnedOverNeededForTheRuns) {
    setInventory({{3000000, 5}, {3000002, 9}});
    openOn(3);
    setKeypad("3");
    frames(1);
    const auto shown = lines();
    ASSERT_EQ(shown.size(), 2u);
    // These references are kept across the later bag change, so the lines must be updated in place
    // and not rebuilt.
    eng::Label& first = labelOf(shown[0]->gameObject(), 2);
    eng::Label& second = labelOf(shown[1]->gameObject(), 2);
    EXPECT_EQ(labelOf(shown[0]->gameObject(), 1).text(), TranslateTerm("Item/item_3000000_Name"));
    EXPECT_EQ(first.text(), "5 / 6");
    EXPECT_EQ(first.color(), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(second.text(), "9 / 6");
    EXPECT_EQ(second.color(), darkGrey());
    EXPECT_EQ(labelOf(*panel->recipeMain, 2).text(), LocalizedTerms::Craft::craft_Held() + " 0");
    // This replaces the whole bag, so the first material drops to 0 while the held count of the
    // product becomes 12.
    setInventory({{2000300, 12}});
    frames(1);
    EXPECT_EQ(labelOf(*panel->recipeMain, 2).text(), LocalizedTerms::Craft::craft_Held() + " 12");
    EXPECT_EQ(first.text(), "0 / 6");
}

TEST_F(CraftMake, MaterialTapSwitchesToTheLastRecipeMakingIt) {
    openOn(9);  // 5 x 3000000 + 2 x 3000009; recipe 14 makes 3000009
    auto shown = lines();
    ASSERT_EQ(shown.size(), 2u);

    shown[0]->Click();  // 3000000: no recipe makes it
    frames(1);
    EXPECT_EQ(panel->productDB->id, 9);

    // A second recipe for the same material, later in the screen's order, wins.
    eng::GameObject& extra = app.instantiate(craft->craftList, *craft->content);
    // The copied row is added to the list's content and claims product 3000009 as well, which puts
    // it in competition with recipe 14.
    extra.get<CraftList>()->db = {950, 3000009, 1, 1};
    shown[1]->Click();
    frames(1);
    ASSERT_TRUE(panel->productDB.has_value());
    EXPECT_EQ(panel->productDB->id, 950);
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(lines().empty());  // recipe 950 has no material lines

    // Once the extra row is gone, the same tap must find recipe 14 again, so the lookup follows
    // the rows present at the time of the tap.
    extra.destroy();
    frames(1);
    openOn(9);
    lines()[1]->Click();
    frames(1);
    EXPECT_EQ(panel->productDB->id, 14);
    EXPECT_EQ(labelOf(*panel->recipeMain, 1).text(), TranslateTerm("Item/item_3000009_Name"));
    EXPECT_EQ(keypadText(), "1");
}

}  // namespace
