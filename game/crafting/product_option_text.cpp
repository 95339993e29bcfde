/*
 * Borrows the item panel's formatting and scans for rows.
 */
#include "game/crafting/product_option_text.h"

#include "game/items/item.h"
#include "game/items/item_panel.h"

std::string ProductOptionText(const ItemTable& row) { return ItemPanel::OptionText(row); }

const ItemTable* ProductRow(const Item* store, int item) {
    if (!store) return nullptr;
    // The result points into the store's own table, not a copy.
    for (const ItemTable& row : store->itemDB)
        if (row.id == item) return &row;
    return nullptr;
}
