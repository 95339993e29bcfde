#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `playtime`; D_playtime::ForEachRow hands out every row in stored order.
class D_playtime final : public TableAccessor<D_playtime> {
    VELLUM_TABLE_ACCESSOR_BODY(D_playtime, playtime)
};
