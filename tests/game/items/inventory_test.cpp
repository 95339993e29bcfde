/*
 * Drives the inventory window in a loaded scene and reads back what the grid, its labels and its
 * filter show. The fixture opens the inventory tab, then the tests change the item list or the
 * upgrade levels and step a frame, because the views and labels pick up such changes on the next
 * frame. Sorting, adding a slot and choosing a filter group act at once, so those results are read
 * without a frame in between. The arithmetic behind the filter groups is checked on its own, with
 * no scene.
 */
#include "game/items/inventory.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/items/inventory_filter.h"
#include "game/items/slot.h"
#include "tests/game/items/item_windows_fixture.h"
#include "tests/support/case_names.h"

namespace {

using items_test::ItemWindows;
using items_test::Stacks;

class InventoryWindow : public ItemWindows {
protected:
    Inventory* inv = nullptr;
    InventoryFilter* filter = nullptr;
    void start() {
        ItemWindows::start();
        inv = sm->inventory;
        ASSERT_NE(inv, nullptr);
        filter = inv->gameObject().getInChildren<InventoryFilter>(true);
        ASSERT_NE(filter, nullptr);
        tabBar().TabClick(1);
    }
    std::size_t views() const { return inv->content->childCount(); }
    Slot& view(std::size_t i) { return *inv->content->child(i)->getInChildren<Slot>(true); }
    // Ids of the active views in grid order. Hidden views are left out, while an active view
    // without a record counts as -1, so an empty slot that should be hidden shows up in a
    // comparison.
    std::vector<int> shownIds() {
        std::vector<int> ids;
        for (std::size_t i = 0; i < views(); ++i)
            if (inv->content->child(i)->activeSelf()) ids.push_back(view(i).itemInfo ? view(i).itemInfo->id : -1);
        return ids;
    }
    // Each entry gets an id of its own, so n entries take n slots and none can merge into a stack.
    void fill(int n) {
        Stacks s;
        for (int i = 0; i < n; ++i) s.push_back({3000000 + i, 1});
        setInventory(s);
    }
};

TEST_F(InventoryWindow, ViewsFollowTheInventoryByIndexEveryFrame) {
    start();
    ASSERT_EQ(views(), 15u);
    setInventory({{3000000, 4}, {2000000, 1}});
    frames(1);
    for (std::size_t i = 0; i < views(); ++i) {
        EXPECT_EQ(view(i).slotNum, Slot::kInventory);
        EXPECT_EQ(view(i).itemInfo, i < 2 ? item->itemInfo[i] : nullptr) << i;  // the very records
    }
    EXPECT_EQ(view(0).gameObject().child(1)->get<eng::Label>()->text(), "4");
    // Taking all 4 units removes the entry itself, so 2000000 moves from index 1 to 0 and the
    // second view has nothing left to bind.
    item->ItemMinus(3000000, 4);
    frames(1);
    EXPECT_EQ(view(0).itemInfo->id, 2000000);
    EXPECT_EQ(view(1).itemInfo, nullptr);
}

TEST_F(InventoryWindow, LimitLabelsTurnRedWhenEverySlotIsTaken) {
    start();
    struct Case {
        int entries, slotLevel, stackLevel;
        const char* slotText;
        bool red;
        const char* stackText;
    };
    // The limits are 15 plus the slot level, and 100 plus 20 per stack level: 100 + 20 * 20 = 500.
    // The last case keeps its 15 entries and raises only the limit, so the label has to turn from
    // red back to white.
    const Case cases[] = {
        {14, 0, 0, "Slots 14 / 15", false, "Stack 100"},
        {15, 0, 0, "Slots 15 / 15", true, "Stack 100"},
        {15, 1, 20, "Slots 15 / 16", false, "Stack 500"},
    };
    for (const Case& c : cases) {
        fill(c.entries);
        db->slot = c.slotLevel;
        db->stack = c.stackLevel;
        frames(1);
        EXPECT_EQ(inv->slotText->text(), c.slotText);
        EXPECT_EQ(inv->slotText->color(), c.red ? (eng::Color{1, 0, 0, 1}) : (eng::Color{1, 1, 1, 1})) << c.slotText;
        EXPECT_EQ(inv->stackText->text(), c.stackText);
    }
}

TEST_F(InventoryWindow, SlotAddGrowsTheGridByOneEmptyView) {
    start();
    // All 15 slots are filled so that the added view, index 15, lies just past the last entry and
    // must come up empty.
    fill(15);
    frames(1);
    db->slot = 1;
    inv->SlotAdd();
    ASSERT_EQ(views(), 16u);
    EXPECT_EQ(view(15).itemInfo, nullptr);
    EXPECT_EQ(view(15).slotNum, Slot::kInventory);
    item->ItemPlus(2000000, 1);
    frames(1);
    // Still 16: the frame finds the view that SlotAdd made and adds no second one for the same
    // level.
    EXPECT_EQ(views(), 16u);
    EXPECT_EQ(view(15).itemInfo->id, 2000000);
}

TEST_F(InventoryWindow, SortOrdersByIdSavesAndRebindsAtOnce) {
    start();
    setInventory({{3000000, 1}, {1000001, 2}, {2000000, 3}});
    frames(1);
    const std::string before = stored();
    inv->Sort();
    EXPECT_NE(stored(), before);
    EXPECT_EQ(inventory(), (Stacks{{1000001, 2}, {2000000, 3}, {3000000, 1}}));
    EXPECT_EQ(view(0).itemInfo->id, 1000001);  // without waiting for the next frame
    EXPECT_EQ(view(2).itemInfo->id, 3000000);
    start();  // the order is what the next launch reads
    EXPECT_EQ(inventory(), (Stacks{{1000001, 2}, {2000000, 3}, {3000000, 1}}));
}

struct GroupCase {
    const char* name;
    int index, group;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupCase.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
// The mapping is no plain offset: 5 and 6 are crossed, and 7, 8, 9 give 9, 7, 8. As an index -1
// means no button, as a result it means no group.
const GroupCase kGroups[] = {
    {"Button0SelectsGroup2", 0, 2},     {"Button1SelectsGroup3", 1, 3},     {"Button2SelectsGroup4", 2, 4},
    {"Button3SelectsNoGroup", 3, -1},   {"Button4SelectsGroup1", 4, 1},     {"Button5SelectsGroup6", 5, 6},
    {"Button6SelectsGroup5", 6, 5},     {"Button7SelectsGroup9", 7, 9},     {"Button8SelectsGroup7", 8, 7},
    {"Button9SelectsGroup8", 9, 8},     {"Button10SelectsGroup10", 10, 10}, {"Button11SelectsNoGroup", 11, -1},
    {"Button12SelectsNoGroup", 12, -1}, {"Button13SelectsNoGroup", 13, -1}, {"Button14SelectsNoGroup", 14, -1},
    {"Button15SelectsGroup11", 15, 11}, {"Button16SelectsNoGroup", 16, -1}, {"NoButtonSelectsNoGroup", -1, -1},
};
class FilterIndex : public ::testing::TestWithParam<GroupCase> {};
TEST_P(FilterIndex, SelectsItsGroup) { EXPECT_EQ(InventoryFilter::GroupOf(GetParam().index), GetParam().group); }
INSTANTIATE_TEST_SUITE_P(Table, FilterIndex, ::testing::ValuesIn(kGroups), test_support::CaseName());

TEST(FilterGroup, IsTheHundredOfTheStatItemTruncatedTowardZero) {
    EXPECT_EQ(InventoryFilter::GroupOfItem(2000099), 0);
    EXPECT_EQ(InventoryFilter::GroupOfItem(2000100), 1);
    EXPECT_EQ(InventoryFilter::GroupOfItem(2001199), 11);
    EXPECT_EQ(InventoryFilter::GroupOfItem(1999901), 0);  // just below: truncated to 0, never shown
    EXPECT_EQ(InventoryFilter::GroupOfItem(1999899), -1);
    EXPECT_EQ(InventoryFilter::GroupOfItem(2010000), 100);                // potions lie past every group
    // The smallest int, minus 2000000, no longer fits in 32 bits, so the difference has to be
    // taken in a wider type: -2149483648 / 100 gives -21494836.
    EXPECT_EQ(InventoryFilter::GroupOfItem(-2147483647 - 1), -21494836);  // no wrap into a group
}

TEST_F(InventoryWindow, FilterShowsOnlyItsGroupUntilClosed) {
    start();
    setInventory({{2000000, 1}, {2000100, 1}, {2010000, 1}, {2000105, 2}, {1000001, 1}, {2000200, 1}});
    frames(1);
    filter->Open();
    EXPECT_TRUE(filter->gameObject().activeSelf());
    filter->Click(4);
    EXPECT_FALSE(filter->gameObject().activeSelf());
    // Button 4 stands for group 1, ids 2000100 to 2000199. Equality also proves that the empty
    // views are hidden, as each would add a -1.
    EXPECT_EQ(shownIds(), (std::vector<int>{2000100, 2000105}));

    // Hidden views keep being rebound by index, so a change of the list can move another group in.
    item->ItemMinus(2000000, 1);
    // The list moves up by one, so 2000100 lands in view 0, which was hidden for 2000000 and stays
    // so: a frame rebinds records but does not apply the filter again.
    frames(1);
    EXPECT_EQ(view(0).itemInfo->id, 2000100);
    EXPECT_FALSE(inv->content->child(0)->activeSelf());

    // Button 3 has no group, so nothing matches and the whole grid is hidden.
    filter->Click(3);
    EXPECT_TRUE(shownIds().empty());
    filter->Click(0);
    EXPECT_EQ(shownIds(), (std::vector<int>{2000200}));
    filter->Open();
    filter->Close();
    EXPECT_FALSE(filter->gameObject().activeSelf());
    // Closing without a choice brings back every view, empty ones included, which is why the count
    // is compared with views() and not with the number of entries.
    EXPECT_EQ(shownIds().size(), views());
}

}  // namespace
