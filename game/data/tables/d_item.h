#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `item`; D_item::ForEachRow hands out every row in stored order.
class D_item final : public TableAccessor<D_item> {
    VELLUM_TABLE_ACCESSOR_BODY(D_item, item)
};
