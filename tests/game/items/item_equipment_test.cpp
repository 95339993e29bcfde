#include "game/items/item_equipment.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/input/input.h"
#include "game/items/item_panel.h"
#include "game/items/slot.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/case_names.h"

namespace {

using items_test::ItemWindows;
using items_test::Stacks;

constexpr int kGloves = 1030000, kBetterGloves = 1030001, kSword = 1000000;

class Equipment : public ItemWindows {
protected:
    ItemEquipment* equipment = nullptr;
    void start() {
        ItemWindows::start();
        equipment = sm->itemEquipment;
        ASSERT_NE(equipment, nullptr);
    }
    std::shared_ptr<ItemInfo> stack(int id) {
        for (const auto& e : item->itemInfo)
            if (e->id == id) return e;
        return nullptr;
    }
    Slot* slotOfKind(int i) { return equipment->content->child(std::size_t(i))->getInChildren<Slot>(true); }
    // Fills the inventory to its 15 slots with materials, after the given stacks.
    void fillInventory(Stacks stacks) {
        for (int id = 3000000; stacks.size() < 15; ++id) stacks.push_back({id, 1});
        setInventory(stacks);
    }
};

TEST_F(Equipment, EquippingMovesOneUnitIntoItsKindSlotAndSaves) {
    start();
    setInventory({{kGloves, 3}});
    const std::string before = stored();
    equipment->Equip(stack(kGloves));
    EXPECT_NE(stored(), before);
    EXPECT_EQ(inventory(), (Stacks{{kGloves, 2}}));
    ASSERT_EQ(wornIds(), (std::vector<int>{kGloves}));
    EXPECT_EQ(db->equipmentInfo[0]->quantity, 1);
    // The worn unit is a record of its own, not the inventory's stack.
    EXPECT_NE(db->equipmentInfo[0], stack(kGloves));

    tabBar().TabClick(0);
    frames(1);
    for (int i = 0; i < ItemEquipment::kKinds; ++i) {
        Slot* s = slotOfKind(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->slotNum, Slot::kEquipment);
        EXPECT_EQ(s->itemInfo, i == 3 ? db->equipmentInfo[0] : nullptr) << i;
        EXPECT_EQ(s->gameObject().child(3)->activeSelf(), i != 3) << "placeholder of kind " << i;
    }
    EXPECT_EQ(slotOfKind(3)->gameObject().child(1)->get<eng::Label>()->text(), "");  // no number when worn
}

TEST_F(Equipment, EquippingTheIdAlreadyWornDoesNothing) {
    start();
    setInventory({{kGloves, 2}});
    equipment->Equip(stack(kGloves));
    const std::string before = stored();
    equipment->Equip(stack(kGloves));
    EXPECT_EQ(inventory(), (Stacks{{kGloves, 1}}));
    EXPECT_EQ(wornIds(), (std::vector<int>{kGloves}));
    EXPECT_EQ(stored(), before);
}

TEST_F(Equipment, SwappingReturnsTheWornItemToTheEndOfTheInventory) {
    start();
    setInventory({{kGloves, 1}, {kBetterGloves, 2}, {kSword, 1}, {3000000, 1}});
    equipment->Equip(stack(kGloves));
    equipment->Equip(stack(kSword));
    equipment->Equip(stack(kBetterGloves));
    // The old gloves had no stack left, so they come back after everything that is there.
    EXPECT_EQ(inventory(), (Stacks{{kBetterGloves, 1}, {3000000, 1}, {kGloves, 1}}));
    EXPECT_EQ(wornIds(), (std::vector<int>{kSword, kBetterGloves}));
    EXPECT_EQ(popupText(), "");
}

TEST_F(Equipment, AFullInventoryRefusesTheSwapEvenWhenTheNewStackWouldFreeItsSlot) {
    start();
    setInventory({{kGloves, 1}});
    equipment->Equip(stack(kGloves));
    fillInventory({{kBetterGloves, 1}});
    const Stacks before = inventory();
    const std::string saved = stored();
    equipment->Equip(stack(kBetterGloves));
    EXPECT_EQ(popupText(), messageText("notEnough_Slot"));
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(wornIds(), (std::vector<int>{kGloves}));
    EXPECT_EQ(stored(), saved);
}

struct UnequipCase {
    const char* name;
    bool full;        // every slot taken
    int owned;        // units of the worn id already in the inventory (0: no stack)
    const char* key;  // the refusal, or null when it goes back
};
void PrintTo(const UnequipCase& c, std::ostream* os) { *os << c.name; }
const UnequipCase kUnequip[] = {
    {"FreeSlot", false, 0, nullptr},
    {"FullButStackedJoinsItsStack", true, 5, nullptr},
    {"FullWithoutStack", true, 0, "notEnough_Slot"},
    {"StackAtLimit", false, 100, "max_Stack"},
    {"StackOneBelowLimit", false, 99, nullptr},
};
class Unequipping : public Equipment, public ::testing::WithParamInterface<UnequipCase> {};

TEST_P(Unequipping, ChecksRoomBeforeAnythingMoves) {
    const UnequipCase& c = GetParam();
    start();
    setInventory({{kGloves, 1}});
    equipment->Equip(stack(kGloves));
    Stacks stacks;
    if (c.owned > 0) stacks.push_back({kGloves, c.owned});
    if (c.full) fillInventory(stacks);
    else setInventory(stacks);
    const Stacks before = inventory();
    const auto worn = db->equipmentInfo[0];

    const bool off = equipment->Unequip(worn);
    EXPECT_EQ(off, c.key == nullptr);
    if (c.key) {
        EXPECT_EQ(popupText(), messageText(c.key));
        EXPECT_EQ(inventory(), before);
        EXPECT_EQ(wornIds(), (std::vector<int>{kGloves}));
    } else {
        EXPECT_EQ(popupText(), "");
        EXPECT_TRUE(db->equipmentInfo.empty());
        ASSERT_NE(item->Find(kGloves), nullptr);
        EXPECT_EQ(item->Find(kGloves)->quantity, c.owned + 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, Unequipping, ::testing::ValuesIn(kUnequip), test_support::CaseName());

TEST_F(Equipment, RecordsThatAreNotWornOrNotOwnedEquipmentChangeNothing) {
    start();
    setInventory({{kGloves, 1}, {3000000, 4}});
    equipment->Equip(stack(kGloves));
    const Stacks before = inventory();
    // A worn-looking record that is not in the list would put an item into the inventory from nowhere.
    EXPECT_FALSE(equipment->Unequip(std::make_shared<ItemInfo>(kGloves, 1)));
    // Neither a material nor an equipment record that the inventory does not hold can be worn.
    equipment->Equip(stack(3000000));
    equipment->Equip(std::make_shared<ItemInfo>(kSword, 1));
    equipment->Equip(nullptr);
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(wornIds(), (std::vector<int>{kGloves}));
}

TEST_F(Equipment, ARecordLoadedWithoutItsRowLinkStillOccupiesItsKind) {
    start();
    setInventory({{kGloves, 1}, {kBetterGloves, 1}});
    equipment->Equip(stack(kGloves));
    db->Save();
    start();  // the next launch: worn records come back unlinked
    ASSERT_EQ(wornIds(), (std::vector<int>{kGloves}));
    db->equipmentInfo[0]->itemDB = nullptr;
    equipment->Equip(stack(kBetterGloves));
    EXPECT_EQ(wornIds(), (std::vector<int>{kBetterGloves}));
    EXPECT_EQ(inventory(), (Stacks{{kGloves, 1}}));
}

// The whole road through the real scene: tap a bag slot, equip from the panel, tap the worn slot,
// take it off again.
TEST_F(Equipment, ATapOnABagSlotEquipsThroughThePanelAndTheWornSlotTakesItOff) {
    start();
    ItemPanel* panel = sm->itemPanel;
    ASSERT_NE(panel, nullptr);
    eng::Input& input = app.service<eng::Input>();
    auto tap = [&](eng::Vec2 p) {
        input.pointerDown(p);
        app.step();
        input.beginFrame();
        input.pointerUp(p);
        app.step();
        input.beginFrame();
    };
    setInventory({{kGloves, 2}});
    tabBar().TabClick(1);
    frames(1);
    tap({72, 892});  // the first cell of the grid
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->itemInfo, stack(kGloves));
    EXPECT_EQ(panel->slotNum, Slot::kInventory);
    panel->Equip();
    EXPECT_EQ(wornIds(), (std::vector<int>{kGloves}));

    tabBar().TabClick(0);
    frames(1);
    tap({497, 842});  // the gloves' place, fourth of the top row
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->itemInfo, db->equipmentInfo[0]);
    EXPECT_EQ(panel->slotNum, Slot::kEquipment);
    panel->Unequip();
    EXPECT_TRUE(db->equipmentInfo.empty());
    EXPECT_EQ(inventory(), (Stacks{{kGloves, 2}}));
}

}  // namespace
