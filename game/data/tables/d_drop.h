#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `drop`; D_drop::ForEachRow hands out every row in stored order.
class D_drop final : public TableAccessor<D_drop> {
    VELLUM_TABLE_ACCESSOR_BODY(D_drop, drop)
};
