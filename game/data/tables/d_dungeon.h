#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `dungeon`; D_dungeon::ForEachRow hands out every row in stored order.
class D_dungeon final : public TableAccessor<D_dungeon> {
    VELLUM_TABLE_ACCESSOR_BODY(D_dungeon, dungeon)
};
