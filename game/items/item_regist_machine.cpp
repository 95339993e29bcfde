/*
 * Spends one unit of the stack held by the item panel, then sorts the machine records in memory by
 * id.
 */
#include "game/items/item_regist_machine.h"

#include <algorithm>

#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"

void ItemRegist_Machine::awake() {
    sm_ = SM::Instance();
    store_ = Item::Instance();
    data_ = Database::Instance();
}

void ItemRegist_Machine::Regist_Machine() {
    SM* sm = sm_.get();
    Item* store = store_.get();
    Database* data = data_.get();
    if (!sm || !VELLUM_WIRED(sm->itemPanel, SM::kOwner) || !sm->itemPanel->itemInfo || !store || !data) return;
    const int id = sm->itemPanel->itemInfo->id;
    if (!store->QuantityCheckMinus(id, 1)) return;
    store->ItemMinus(id, 1);
    // A null record counts as id 0 and so sorts before positive ids; records with equal ids keep
    // their order.
    std::stable_sort(data->machineInfo.begin(), data->machineInfo.end(),
                     [](const auto& a, const auto& b) { return (a ? a->id : 0) < (b ? b->id : 0); });
}
