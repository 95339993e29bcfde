/*
 * Checks the inventory's rules: stack and slot limits, adding, removing, and the links from
 * entries to rows of the item table. A table of cases runs most single operations, each on a
 * freshly filled inventory, and compares both the answer and the resulting entries. The tests
 * after it cover what one call can't show, such as clipping a drop before adding it, or an entry
 * that outlives a save and restart. The last part loads the shipped table in a small scene of its
 * own.
 */
#include "game/items/item.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {
using data_test::DataScene;

// Selects which method of the inventory a case calls; the switch in the test body maps each value
// to one call.
enum class Op { Plus, Minus, CheckPlus, CheckMinus, Slot, Over };

// One operation on a given inventory. The meaning of result depends on op, and after is read only
// for Plus and Minus; for the other operations the inventory is expected to stay equal to before.
struct ItemCase {
    const char* name;
    int slot;                                 // Database.slot
    int stack;                                // Database.stack
    std::vector<std::pair<int, int>> before;  // the inventory, in order
    Op op;
    int id;
    int n;
    int result;                              // checks: 1 true, 0 false; QuantityOver: its value; changes: unused
    std::vector<std::pair<int, int>> after;  // changes only
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

// A, B and C lie close together on purpose: entries(15, A) covers 3000000 to 3000014, so A + 3 is
// an owned id there, while NEW lies outside that run.
constexpr int A = 3000000, B = 3000003, C = 3000004, NEW = 1000001;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Builds count entries with consecutive ids, one unit each, which fills slots without coming near
// a stack limit.
std::vector<std::pair<int, int>> entries(int count, int first) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < count; ++i) v.push_back({first + i, 1});
    return v;
}

// Over is the amount above the limit: 99 + 2 - 100 = 1, and 0 when the sum fits. A sum too big for
// int is cut to the largest int instead of wrapping. HugePlusSaturates also shows that ItemPlus()
// doesn't apply the stack limit itself, since it ends far above 100; callers have to check first.
const ItemCase kCases[] = {
    // Stack limit 2 x (50 + 10 x stack): 100 at level 0, 500 at level 20.
    {"Stack0Owning99Add1", 0, 0, {{A, 99}}, Op::CheckPlus, A, 1, 1, {}},
    {"Stack0Owning99Add2", 0, 0, {{A, 99}}, Op::CheckPlus, A, 2, 0, {}},
    {"Stack0OverBy1", 0, 0, {{A, 99}}, Op::Over, A, 2, 1, {}},
    {"Stack0WithinGivesNoOver", 0, 0, {{A, 99}}, Op::Over, A, 1, 0, {}},
    {"Stack20Allows500", 0, 20, {{A, 400}}, Op::CheckPlus, A, 100, 1, {}},
    {"Stack20Refuses501", 0, 20, {{A, 400}}, Op::CheckPlus, A, 101, 0, {}},
    {"UnownedCountsAsZero", 0, 0, {}, Op::CheckPlus, A, 100, 1, {}},
    // Slot limit 15 + slot.
    {"Slot0FullOwnedId", 0, 0, entries(15, A), Op::Slot, A + 3, 0, 1, {}},
    {"Slot0FullNewId", 0, 0, entries(15, A), Op::Slot, NEW, 0, 0, {}},
    {"Slot0FourteenNewId", 0, 0, entries(14, A), Op::Slot, NEW, 0, 1, {}},
    {"Slot20FifteenNewId", 20, 0, entries(15, A), Op::Slot, NEW, 0, 1, {}},
    // Removing.
    {"MinusAllRemovesAndKeepsOrder", 0, 0, {{A, 1}, {B, 5}, {C, 2}}, Op::Minus, B, 5, 0, {{A, 1}, {C, 2}}},
    {"MinusMoreThanOwnedDoesNothing", 0, 0, {{B, 3}}, Op::Minus, B, 5, 0, {{B, 3}}},
    {"MinusPartLeavesRest", 0, 0, {{B, 7}}, Op::Minus, B, 5, 0, {{B, 2}}},
    {"MinusWithoutEntryDoesNothing", 0, 0, {{A, 1}}, Op::Minus, B, 1, 0, {{A, 1}}},
    {"CheckMinusNoEntry", 0, 0, {}, Op::CheckMinus, B, 0, 0, {}},
    {"CheckMinusExactlyOwned", 0, 0, {{B, 4}}, Op::CheckMinus, B, 4, 1, {}},
    {"CheckMinusMoreThanOwned", 0, 0, {{B, 4}}, Op::CheckMinus, B, 5, 0, {}},
    // Adding.
    {"PlusOwnedKeepsPlace", 0, 0, {{A, 1}, {B, 1}}, Op::Plus, A, 4, 0, {{A, 5}, {B, 1}}},
    {"PlusNewGoesToTheEnd", 0, 0, {{A, 1}, {B, 1}}, Op::Plus, C, 2, 0, {{A, 1}, {B, 1}, {C, 2}}},
    {"PlusZeroForNewIdAppendsNothing", 0, 0, {{A, 1}}, Op::Plus, C, 0, 0, {{A, 1}}},
    // Negative counts are refused everywhere.
    {"NegativePlus", 0, 0, {{A, 5}}, Op::Plus, A, -3, 0, {{A, 5}}},
    {"NegativePlusNewId", 0, 0, {}, Op::Plus, A, -3, 0, {}},
    {"NegativeMinus", 0, 0, {{A, 5}}, Op::Minus, A, -3, 0, {{A, 5}}},
    {"NegativeCheckPlus", 0, 0, {{A, 5}}, Op::CheckPlus, A, -1, 0, {}},
    {"NegativeCheckMinus", 0, 0, {{A, 5}}, Op::CheckMinus, A, -1, 0, {}},
    {"NegativeOver", 0, 0, {{A, 99}}, Op::Over, A, -200, 0, {}},
    // Sums in 64 bits: nothing wraps.
    {"HugeCheckPlusDoesNotWrap", 0, 0, {{A, 100}}, Op::CheckPlus, A, kMaxInt, 0, {}},
    {"HugeOverSaturates", 0, 0, {{A, kMaxInt}}, Op::Over, A, kMaxInt, kMaxInt, {}},
    {"HugePlusSaturates", 0, 0, {{A, kMaxInt - 1}}, Op::Plus, A, 5, 0, {{A, kMaxInt}}},
};

class ItemRules : public DataScene, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemRules, Table) {
    start();
    const ItemCase& c = GetParam();
    db->slot = c.slot;
    db->stack = c.stack;
    item->itemInfo.clear();
    for (auto [id, q] : c.before) item->itemInfo.push_back(std::make_shared<ItemInfo>(id, q));
    // Kept as a bare address for the identity check at the end and never dereferenced, because a
    // Minus case may drop the entry it points to. It is null exactly when before is empty, so
    // testing it also guards c.before.front().
    ItemInfo* firstBefore = item->itemInfo.empty() ? nullptr : item->itemInfo.front().get();

    switch (c.op) {
        case Op::CheckPlus: EXPECT_EQ(item->QuantityCheckPlus(c.id, c.n), c.result == 1); break;
        case Op::CheckMinus: EXPECT_EQ(item->QuantityCheckMinus(c.id, c.n), c.result == 1); break;
        case Op::Slot: EXPECT_EQ(item->SlotCheck(c.id), c.result == 1); break;
        case Op::Over: EXPECT_EQ(item->QuantityOver(c.id, c.n), c.result); break;
        case Op::Plus: item->ItemPlus(c.id, c.n); break;
        case Op::Minus: item->ItemMinus(c.id, c.n); break;
    }
    std::vector<std::pair<int, int>> now;
    for (auto& e : item->itemInfo) now.push_back({e->id, e->quantity});
    const bool changes = c.op == Op::Plus || c.op == Op::Minus;
    // Checks must not alter the inventory, so for them the expected content is what the case
    // started with. The vectors are compared in order, which also covers the position of added and
    // removed entries.
    EXPECT_EQ(now, changes ? c.after : c.before);
    // Entries that stay are the very same records, not copies.
    if (firstBefore && !now.empty() && now.front().first == c.before.front().first) {
        EXPECT_EQ(item->itemInfo.front().get(), firstBefore);
    }
}
INSTANTIATE_TEST_SUITE_P(Store, ItemRules, ::testing::ValuesIn(kCases), test_support::CaseName());

using ItemStore = DataScene;

TEST_F(ItemStore, LimitsFollowTheUpgradeLevels) {
    start();
    EXPECT_EQ(item->SlotLimit(), 15);
    EXPECT_EQ(item->StackLimit(), 100);
    // Changing the levels is enough, since the limits are worked out when asked: 15 + 20 = 35
    // slots and 2 x (50 + 10 x 20) = 500 per stack.
    db->slot = 20;
    db->stack = 20;
    EXPECT_EQ(item->SlotLimit(), 35);
    EXPECT_EQ(item->StackLimit(), 500);
}

TEST_F(ItemStore, ADropFailingTheStackCheckIsClippedToFillTheEntry) {
    start();
    item->ItemPlus(3000000, 80);
    int q = 30;
    // The entry holds 80 of 100, so 30 more is 10 too many: q becomes 20 and the entry ends at
    // exactly 100. The clipping has to come before ItemPlus().
    if (!item->QuantityCheckPlus(3000000, q)) q -= item->QuantityOver(3000000, q);
    item->ItemPlus(3000000, q);
    EXPECT_EQ(item->Find(3000000)->quantity, 100);
}

TEST_F(ItemStore, AnIdWithoutARowStillGetsAnEntryWithAnEmptyLink) {
    start();
    item->ItemPlus(4040404, 2);
    ASSERT_NE(item->Find(4040404), nullptr);
    EXPECT_EQ(item->Find(4040404)->itemDB, nullptr);
    // The save must succeed before restart(), because the entry is expected to come back from the
    // stored record.
    ASSERT_TRUE(db->Save());
    restart();
    ASSERT_NE(item->Find(4040404), nullptr);  // the stored entry survives the missing row
    EXPECT_EQ(item->Find(4040404)->quantity, 2);
}

// The shipped item table, read through the generated accessor.
class ShippedRows : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({})};
};

TEST_F(ShippedRows, AreReadInStoredOrderWithDerivedKinds) {
    // The builder has to be registered before load() asks for the scene by name. Adding an Item
    // component is what makes Item::Instance() non-null below.
    app.scenes().registerBuilder("UI", [](eng::Scene& s) { s.spawn("Database").add<Item>(); });
    app.scenes().load("UI");
    Item* store = Item::Instance();
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->itemDB.empty());
    const ItemTable* pack = store->rowIndex().find(2000000);
    ASSERT_NE(pack, nullptr);
    // The kinds agree with the leading digits of the id: 2000000 / 1000000 = 2 and 2000000 / 10000
    // = 200.
    EXPECT_EQ(pack->type_Big, 2);
    EXPECT_EQ(pack->type_Small, 200);
    EXPECT_EQ(pack->icon, "Item/2000000");
}

}  // namespace
