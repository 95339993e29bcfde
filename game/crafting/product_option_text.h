#pragma once
#include <string>

class Item;
struct ItemTable;

// The stat lines of a product, as the machine rows and the craft rows show them: the same lines, in
// the same order and format, as the item panel's bonus text, so a product reads alike everywhere.
std::string ProductOptionText(const ItemTable& row);

// The product's row in the item store `store` (Item.itemDB, first row with that id), or null without
// a store or when the table has no such item; callers then show no option text.
const ItemTable* ProductRow(const Item* store, int item);
