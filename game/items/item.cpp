/*
 * Holds the item rows and the player's stacks, and answers whether a change would fit. Rows from
 * either source pass through addRow, which indexes them, and ItemPlus hands that index to each new
 * entry. Limits are computed at every call from the Database levels, with level 0 standing in when
 * there is no Database. Checks and changes are separate: ItemPlus tests no limit, so callers run
 * SlotCheck and QuantityCheckPlus first.
 */
#include "game/items/item.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/data/database.h"
#include "game/data/num.h"
#include "game/data/tables/d_item.h"
#include "game/data/tables/table_rows.h"

// The flag is set from the start, so the BuildRows call in awake does not append the table's rows
// to the given ones.
Item::Item(std::vector<ItemTable> rows) : rowsBuilt_(true) {
    for (auto& r : rows) addRow(std::move(r));
}

void Item::awake() {
    BuildRows();
    Database* own = gameObject().get<Database>();
    database_ = own ? own : Database::Instance();
}

void Item::AdoptInventory(ItemList inventory) {
    BuildRows();
    itemInfo = std::move(inventory);
}

#ifndef NDEBUG
void Item::Test() {
    ItemPlus(1000001, 2);
    ItemPlus(1010000, 5);
    ItemPlus(1050000, 6);
    ItemPlus(3000000, 4);
    ItemPlus(3000003, 10);
    ItemPlus(3000004, 10);
    if (Database* db = database_.get()) db->Save();
}
#endif

void Item::BuildRows() {
    if (rowsBuilt_) return;
    rowsBuilt_ = true;
    D_item::ForEachRow([this](const D_item& row) { AddItemTable(row); });
}

void Item::AddItemTable(const D_item& r) { addRow(MakeRow(r)); }

void Item::addRow(ItemTable row) {
    // A deque keeps every row where it is while more are appended; the index keeps the first row
    // of an id, as a walk from the start would.
    itemDB.push_back(std::move(row));
    // The stored row is indexed, not the parameter, which has been moved from and ends with this
    // call.
    index_.add(itemDB.back());
}

const Database* Item::database() const { return database_.get(); }

int Item::SlotLimit() const {
    const Database* db = database();
    return ClampToInt(std::int64_t(baseSlot) + (db ? db->slot : 0));
}

int Item::StackLimit() const {
    const Database* db = database();
    // Stack level 2 gives 2 x (50 + 20) = 140. The widening comes before the multiplication, so
    // the product cannot overflow an int.
    return ClampToInt(2 * (std::int64_t(baseStack) + std::int64_t(stackPlus) * (db ? db->stack : 0)));
}

ItemInfo* Item::Find(int id) const {
    for (const auto& e : itemInfo)
        if (e && e->id == id) return e.get();
    return nullptr;
}

void Item::ItemPlus(int id, int n) {
    if (n < 0) return;
    if (ItemInfo* e = Find(id)) {
        // Only the int range bounds the sum here, not StackLimit.
        e->quantity = ClampToInt(std::int64_t(e->quantity) + n);
        return;
    }
    if (n == 0) return;  // an empty entry would take a slot and show as a stack of nothing
    itemInfo.push_back(std::make_shared<ItemInfo>(id, n, index_));
}

void Item::ItemMinus(int id, int n) {
    if (n < 0) return;
    auto it = std::find_if(itemInfo.begin(), itemInfo.end(), [id](const auto& e) { return e && e->id == id; });
    if (it == itemInfo.end()) return;
    // With 5 owned, taking 3 leaves 2, taking 5 erases the entry, and taking 6 gives -1, which
    // matches neither branch and changes nothing.
    std::int64_t left = std::int64_t((*it)->quantity) - n;
    if (left > 0) (*it)->quantity = static_cast<int>(left);
    else if (left == 0) itemInfo.erase(it);  // the others keep their order
}

bool Item::QuantityCheckPlus(int id, int n) const {
    if (n < 0) return false;
    const ItemInfo* e = Find(id);
    return std::int64_t(e ? e->quantity : 0) + n <= StackLimit();
}

bool Item::QuantityCheckMinus(int id, int n) const {
    if (n < 0) return false;
    const ItemInfo* e = Find(id);
    // An entry must exist even for n = 0.
    return e && std::int64_t(e->quantity) - n >= 0;
}

// An owned id passes even in a full inventory, since more units join its entry and take no new
// slot.
bool Item::SlotCheck(int id) const { return Find(id) != nullptr || std::int64_t(itemInfo.size()) < SlotLimit(); }

int Item::QuantityOver(int id, int n) const {
    if (n < 0) return 0;
    const ItemInfo* e = Find(id);
    // At stack level 0 the limit is 100, so 90 owned plus 25 is 15 over.
    std::int64_t over = std::int64_t(e ? e->quantity : 0) + n - StackLimit();
    return over > 0 ? ClampToInt(over) : 0;
}
