#pragma once
#include "game/data/records.h"

// The running game's indexes of the table rows, for the records that link themselves (ItemInfo and
// CardInfo, through LinkRow()). The item store and the card manager, which read the tables, implement
// them; a record looks its source up in the running app as this type, quietly, and stays unlinked
// while none is loaded.
class ItemRowSource {
public:
    virtual ~ItemRowSource() = default;
    virtual const ItemRowIndex& rowIndex() const = 0;
};

class CardRowSource {
public:
    virtual ~CardRowSource() = default;
    virtual const CardRowIndex& rowIndex() const = 0;
};
