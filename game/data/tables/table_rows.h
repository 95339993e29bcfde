#pragma once
#include "game/data/records.h"
#include "game/data/tables/d_card.h"
#include "game/data/tables/d_item.h"

// The row records of a table row, built from the table's column list (table_columns.h): every stored
// column fills the record's field of the same name, or the one the record's RenamedColumn names for
// it. A column added to the list without a field to take it does not compile, and no argument order
// exists that could be swapped.
ItemTable MakeRow(const D_item& row);
CardTable MakeRow(const D_card& row);
