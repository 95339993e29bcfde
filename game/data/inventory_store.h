#pragma once
#include "game/data/records.h"

// The side of the item store that the player state deals with. The inventory is saved with the player
// state but kept by the item store (items, above this layer), which implements this. The player state
// finds the store beside itself at creation and, once the record is read (and a new game granted its
// start), hands the inventory over at that one point; from then on every save writes the store's.
class InventoryStore {
public:
    virtual ~InventoryStore() = default;
    // Takes the inventory of the saved record, or of the new game.
    virtual void AdoptInventory(ItemList inventory) = 0;
    // The inventory as it stands, which a save writes.
    virtual const ItemList& Inventory() const = 0;
};
