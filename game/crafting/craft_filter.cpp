/*
 * Hides its own panel and switches the craft rows on or off by the product id each one carries.
 */
#include "game/crafting/craft_filter.h"

#include "engine/core/game_object.h"
#include "game/crafting/craft_list.h"
#include "game/items/inventory_filter.h"

template <class Shown>
void CraftFilter::showRows(Shown shown) {
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        eng::GameObject& row = *content->child(i);
        const CraftList* view = row.get<CraftList>();
        // A row without a CraftList is hidden whatever the filter.
        row.setActive(view && shown(view->db.item));
    }
}

void CraftFilter::Open() { gameObject().setActive(true); }

void CraftFilter::Close() {
    gameObject().setActive(false);
    showRows([](int id) { return id >= 2000000 && id <= 2009999; });
}

void CraftFilter::Click(int value) {
    gameObject().setActive(false);
    // The craft buttons carry the same values as the inventory's, so both filters share one table.
    const int group = InventoryFilter::GroupOf(value);
    // The test for a negative group makes a value without one match nothing, even if GroupOfItem
    // gave an item the same number.
    showRows([group](int id) { return group >= 0 && InventoryFilter::GroupOfItem(id) == group; });
}
