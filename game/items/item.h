#pragma once
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/inventory_store.h"
#include "game/data/records.h"
#include "game/data/row_sources.h"
#include "game/data/singleton.h"

class Database;
class D_item;

// The item store: the rows of the table `item` and the player's inventory. Sits on the interface
// scene's data object beside `Database`, which it reads the slot and stack upgrade levels from, and
// which hands it the loaded inventory once at its creation (AdoptInventory) and saves it from here.
//
// None of the operations saves, shows a message or plays a sound: the caller checks, shows its own
// message key when a check fails, changes the inventory, then calls Database::Save. Counts below
// zero are refused everywhere (checks answer false, changes change nothing), and every sum is
// taken in 64 bits, so no caller can wrap a quantity.
class Item final : public eng::Component, public Singleton<Item>, public ItemRowSource, public InventoryStore {
public:
    static constexpr int baseSlot = 15;   // entries at slot level 0
    static constexpr int baseStack = 50;  // half the stack limit at stack level 0
    static constexpr int stackPlus = 10;  // per stack level, before the doubling

    Item() = default;  // rows from the table database, read at creation
    // Rows given instead of read (tests, tools); they are indexed like table rows.
    explicit Item(std::vector<ItemTable> rows);

    void awake() override;

    // Reads the table once; later calls do nothing. Called at the wake and again when the inventory
    // is adopted, so the rows are there whichever of the store and `Database` wakes first.
    void BuildRows();
    // The row step of D_item::ForEachRow: one ItemTable from the row's 34 stored columns.
    void AddItemTable(const D_item& row);

    // Every row of the table in stored order. Read-only after creation: rows never move, since
    // stacks link to them by address.
    std::deque<ItemTable> itemDB;
    // The inventory: at most one entry per id; new ids are appended at the end.
    ItemList itemInfo;

    // Adds n to the entry of `id`, or appends a new linked entry. n <= 0 appends nothing.
    void ItemPlus(int id, int n);
    // Takes n from the entry of `id`; removes the entry when n equals what is owned; changes nothing
    // when n is more than owned, negative, or there is no entry.
    void ItemMinus(int id, int n);
    bool QuantityCheckPlus(int id, int n) const;   // owned + n <= stack limit
    bool QuantityCheckMinus(int id, int n) const;  // an entry exists and owned - n >= 0
    bool SlotCheck(int id) const;                  // owned, or a free slot is left
    int QuantityOver(int id, int n) const;         // how far owned + n passes the stack limit, else 0

    int SlotLimit() const;   // 15 + Database.slot
    int StackLimit() const;  // 2 x (50 + 10 x Database.stack)

    // The first entry of `id`, or null.
    ItemInfo* Find(int id) const;
    const ItemRowIndex& rowIndex() const override { return index_; }

    // The inventory `Database` read from the saved record or granted to a new game, handed over once
    // as it is created. Builds the rows first.
    void AdoptInventory(ItemList inventory) override;
    const ItemList& Inventory() const override { return itemInfo; }

#ifndef NDEBUG
    // Developer aid: a handful of equipment and materials, then a save.
    void Test();
#endif

private:
    void addRow(ItemTable row);
    const Database* database() const;

    ItemRowIndex index_;
    bool rowsBuilt_ = false;
    // The one on this object, else the loaded one; found afresh should it go.
    FoundAgain<Database> database_;
};
