/*
 * Checks the item panel in the running UI scene: its bonus lines, which buttons it offers, its
 * texts and preview, when it closes by itself, and what its actions change. Tables of cases drive
 * the parts that branch on data, and plain tests cover the sequences. Typically a test gets a
 * record from own(), hands it to openPanel() with a slot kind and then reads the panel's public
 * labels and buttons. An open panel picks up inventory changes in a later frame, so tests step
 * frames() between a change and the check that depends on it.
 */
#include "game/items/item_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/battle/monster_drop.h"
#include "game/items/slot.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/items/item_panel_fixture.h"
#include "tests/support/case_names.h"

namespace {

using itemwin_test::ItemPanelScene;

constexpr int kGloves = 1030000;  // equipment, kind 103
constexpr int kPack = 2000000;    // stat item
constexpr int kRedPotion = 2010000;
constexpr int kCatalyst = 2020000;  // reagent
constexpr int kSlimeGel = 3000000;  // material

// ---- Bonus lines --------------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    // A pointer to member, so one test body can set whichever int column a case names through
    // row.*c.column.
    int ItemTable::*column;
    int value;
    const char* line;
};
// GoogleTest finds this overload by argument type and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
// The stored integers have different scales per column. Critical chance is in tenths of a percent,
// so 15 prints as 1.5%, while drop rate, attack speed and dodge are in hundredths, so 250 prints
// as 2.5% and 1 as 0.01%. Trailing zeros go, and so does the point when nothing follows it: 200
// gives 2%.
const OptionCase kOptions[] = {
    {"PercentageMultiplies", &ItemTable::defensePer, 12, "Defense : x12%\n"},
    {"FlatAdds", &ItemTable::hitRate, 40, "Accuracy : +40\n"},
    {"FlatPercentKeepsItsValue", &ItemTable::critDamage, 7, "Critical damage : +7%\n"},
    {"CritRateInTenths", &ItemTable::critRate, 15, "Critical chance : +1.5%\n"},
    {"CritRateBelowOne", &ItemTable::critRate, 5, "Critical chance : +0.5%\n"},
    {"DropInHundredths", &ItemTable::drop, 250, "Drop rate : +2.5%\n"},
    {"WholeHundredthsHaveNoPoint", &ItemTable::attackSpeed, 200, "Attack speed : +2%\n"},
    {"SmallHundredths", &ItemTable::avoid, 1, "Dodge : +0.01%\n"},
    {"NegativeFlat", &ItemTable::defense, -3, "Defense : +-3\n"},
    {"RecoveryHasNoSign", &ItemTable::mpRateRecover, 30, "MP restored : 30%\n"},
};

class OptionLines : public ItemPanelScene, public ::testing::WithParamInterface<OptionCase> {};
TEST_P(OptionLines, OneColumnGivesOneLine) {
    const OptionCase& c = GetParam();
    // The exact match below also needs the other columns of this fresh row to be zero, since a
    // non-zero one would add a line of its own.
    ItemTable row = data_test::itemRow(2000999);
    row.*c.column = c.value;
    EXPECT_EQ(ItemPanel::OptionText(row), c.line);
}
INSTANTIATE_TEST_SUITE_P(Table, OptionLines, ::testing::ValuesIn(kOptions), test_support::CaseName());

TEST_F(ItemPanelScene, OptionLinesFollowTheColumnOrderAndSkipZeros) {
    ItemTable row = data_test::itemRow(1000999);
    EXPECT_EQ(ItemPanel::OptionText(row), "");
    // The columns are filled in the reverse of the expected order, so the output can't pass by
    // following the order of assignment. For one stat the percentage line comes before the flat
    // one.
    row.hpRateRecover = 10;  // last in order, set first
    row.attack = 3;
    row.attackPer = 5;
    EXPECT_EQ(ItemPanel::OptionText(row), "Attack : x5%\nAttack : +3\nHP restored : 10%\n");
}

// ---- Buttons ------------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    int slotNum;
    int id;
    std::vector<std::string> shown;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
// The names in shown must follow the order in which the test body walks the buttons, because the
// vectors are compared element by element; that is why Delete stands before PotionEquip. The slot
// kind is decided first: a worn record offers Unequip whatever the item is, and the item's kind
// matters just for inventory slots.
const ButtonCase kButtons[] = {
    {"WornEquipment", Slot::kEquipment, kGloves, {"Unequip"}},
    {"WornAnythingOnlyUnequips", Slot::kEquipment, kPack, {"Unequip"}},
    {"InventoryEquipment", Slot::kInventory, kGloves, {"Equip", "Delete"}},
    {"InventoryStatItem", Slot::kInventory, kPack, {"Use", "Delete"}},
    {"InventoryPotion", Slot::kInventory, kRedPotion, {"Delete", "PotionEquip"}},
    {"InventoryReagent", Slot::kInventory, kCatalyst, {"Delete"}},
    {"InventoryMaterial", Slot::kInventory, kSlimeGel, {"Delete"}},
    {"DisplayOnly", 0, kGloves, {}},
    {"OtherKind", 7, kPack, {}},
};

class PanelButtons : public ItemPanelScene, public ::testing::WithParamInterface<ButtonCase> {};
TEST_P(PanelButtons, FitTheSlotAndTheItem) {
    const ButtonCase& c = GetParam();
    // The record comes from own() for each slot kind, so between two cases with the same id only
    // slotNum can explain a different set of buttons.
    openPanel(own(c.id, 3), c.slotNum);
    std::vector<std::string> shown;
    for (eng::GameObject* b : {panel->button_Equip, panel->button_Unequip, panel->button_Use, panel->button_Delete,
                               panel->button_Potion_Equip})
        if (b->activeSelf()) shown.push_back(b->name());
    EXPECT_EQ(shown, c.shown);
}
INSTANTIATE_TEST_SUITE_P(Table, PanelButtons, ::testing::ValuesIn(kButtons), test_support::CaseName());

// ---- Texts and the preview ------------------------------------------------------------------------

TEST_F(ItemPanelScene, TextsDescribeTheItemAndItsFirstDropStage) {
    // The potion has two rows, stage 7 and then stage 2. The text expected below names stage 7, so
    // the first matching row in list order wins, not the lowest stage. The slime gel row in front
    // checks that rows of other items are passed over.
    app.scenes().find("UI")->spawn("Drops").add<MonsterDrop>(
        std::vector<DropTable>{{kSlimeGel, 4, 10.0f}, {kRedPotion, 7, 1.0f}, {kRedPotion, 2, 1.0f}});
    openPanel(own(kRedPotion, 3), Slot::kInventory);
    EXPECT_EQ(panel->names->text(), "Small Red Potion");
    EXPECT_EQ(panel->info->text(), "Type : Potion\nTier : 1\nDrink from the quick slot\nDrops from stage 7\n");
    EXPECT_EQ(panel->option->text(), "HP restored : 30%\n");
}

TEST_F(ItemPanelScene, WithoutADropRowTheDropLineIsLeftOut) {
    // With no drop line the text ends without a newline, whereas the text with one ends in a
    // newline. The exact comparison covers that difference too.
    openPanel(own(kGloves, 1), Slot::kInventory);
    EXPECT_EQ(panel->info->text(), "Type : Gloves\nTier : 1\nBonus while equipped");
    openPanel(own(kSlimeGel, 1), Slot::kInventory);
    EXPECT_EQ(panel->info->text(), "Type : Material\nTier : 1");
}

TEST_F(ItemPanelScene, AStackWithoutARowShowsNoTextAndOnlyDiscard) {
    // This id has no row in the item table, so there is no name, bonus or kind to show. Discard
    // must still be offered, or the player could not get rid of such a stack.
    openPanel(own(4040404, 2), Slot::kInventory);
    EXPECT_EQ(panel->names->text(), "");
    EXPECT_EQ(panel->option->text(), "");
    EXPECT_TRUE(panel->button_Delete->activeSelf());
    EXPECT_FALSE(panel->button_Use->activeSelf());
}

TEST_F(ItemPanelScene, PreviewShowsTheVeryRecordAndFollowsItsQuantity) {
    auto stack = own(kSlimeGel, 9);
    openPanel(stack, Slot::kInventory);
    // Compares shared pointers, not contents: the preview holds the same record as the inventory.
    // That is how the 9 becomes 5 after ItemMinus(4) without the panel being opened again.
    EXPECT_EQ(panel->slot->itemInfo, stack);
    EXPECT_EQ(panel->slot->gameObject().child(1)->get<eng::Label>()->text(), "9");
    item->ItemMinus(kSlimeGel, 4);
    frames(1);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->slot->gameObject().child(1)->get<eng::Label>()->text(), "5");
}

// ---- Closing ------------------------------------------------------------------------------------

TEST_F(ItemPanelScene, AnInventoryStackThatIsGoneClosesThePanelInTheNextFrame) {
    auto stack = own(kSlimeGel, 2);
    openPanel(stack, Slot::kInventory);
    ASSERT_TRUE(panel->isOpen());
    item->ItemMinus(kSlimeGel, 2);
    // Removing the stack doesn't close the panel at once; the panel notices the missing entry when
    // the next frame runs.
    EXPECT_TRUE(panel->isOpen());
    frames(1);
    EXPECT_FALSE(panel->isOpen());
    // The record is kept: reopening from another slot replaces it.
    EXPECT_EQ(panel->itemInfo, stack);
}

TEST_F(ItemPanelScene, OnlyInventorySlotsCloseForAMissingEntry) {
    // A worn record and a display record are not in the inventory, and that is no reason to close.
    openPanel(std::make_shared<ItemInfo>(kGloves, 1), Slot::kEquipment);
    // The inventory check closes a panel within one frame, as the test above shows, so two frames
    // are enough to reveal a wrong close.
    frames(2);
    EXPECT_TRUE(panel->isOpen());
    openPanel(std::make_shared<ItemInfo>(kPack, 0), 0);
    frames(2);
    EXPECT_TRUE(panel->isOpen());
}

// ---- Actions ------------------------------------------------------------------------------------

struct PotionCase {
    const char* name;
    int hp, mp;
    int potionHP, potionMP;  // afterwards, from 0 and 0
};
void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.name; }
constexpr int kPotionId = 2010999;
// When a row restores both, hit points take precedence and the mana slot stays at 0. A row that
// restores neither leaves both slots alone, yet the panel still closes and the game is still
// saved.
const PotionCase kPotions[] = {
    {"HitPoints", 30, 0, kPotionId, 0},
    {"Mana", 0, 40, 0, kPotionId},
    {"BothFillOnlyTheHitPointSlot", 30, 40, kPotionId, 0},
    {"NeitherChangesNothing", 0, 0, 0, 0},
};
class PotionAssign : public ItemPanelScene, public ::testing::WithParamInterface<PotionCase> {};
TEST_P(PotionAssign, SetsOneQuickSlotAndSavesEveryTime) {
    const PotionCase& c = GetParam();
    ItemTable row = data_test::itemRow(kPotionId);
    row.hpRateRecover = c.hp;
    row.mpRateRecover = c.mp;
    auto stack = std::make_shared<ItemInfo>(kPotionId, 1);
    // The link is a plain pointer to a local variable, so the record must not be reachable through
    // the panel once this function returns. Open() takes no arguments, so record and slot kind are
    // set before it.
    stack->itemDB = &row;
    panel->itemInfo = stack;
    panel->slotNum = Slot::kInventory;
    panel->Open();
    db->potionHP = db->potionMP = 0;
    // With the stored record removed first, a non-empty record afterwards can come only from a
    // save made by PotionEquip().
    store->remove(Database::kDataKey);
    panel->PotionEquip();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(db->potionHP, c.potionHP);
    EXPECT_EQ(db->potionMP, c.potionMP);
    EXPECT_FALSE(storedRecord().empty());
    panel->itemInfo = nullptr;  // the row is local to this test
}
INSTANTIATE_TEST_SUITE_P(Table, PotionAssign, ::testing::ValuesIn(kPotions), test_support::CaseName());

TEST_F(ItemPanelScene, EquipAndUnequipGoThroughTheEquipmentAndHideThePanel) {
    ASSERT_NE(sm->itemEquipment, nullptr);
    db->equipmentInfo.clear();
    // Two pairs are owned so that a stack remains after one is worn: 2 becomes 1 with one worn
    // record, and Unequip() brings it back to 2.
    openPanel(own(kGloves, 2), Slot::kInventory);
    panel->Equip();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(owned(kGloves), 1);
    ASSERT_EQ(db->equipmentInfo.size(), 1u);

    openPanel(db->equipmentInfo.front(), Slot::kEquipment);
    panel->Unequip();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(db->equipmentInfo.empty());
    EXPECT_EQ(owned(kGloves), 2);
}

}  // namespace
