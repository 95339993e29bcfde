#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `card`; D_card::ForEachRow hands out every row in stored order.
class D_card final : public TableAccessor<D_card> {
    VELLUM_TABLE_ACCESSOR_BODY(D_card, card)
};
