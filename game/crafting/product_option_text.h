#pragma once
#include <string>

struct ItemTable;

// The stat lines of a product, as the machine rows and the craft rows show them: the same lines, in
// the same order and format, as the item panel's bonus text, so a product reads alike everywhere.
std::string ProductOptionText(const ItemTable& row);

// The product's row in the item store (Item.itemDB, first row with that id), or null when the store
// is not loaded or the table has no such item; callers then show no option text.
const ItemTable* ProductRow(int item);
