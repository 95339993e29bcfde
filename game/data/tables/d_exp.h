#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `exp`; D_exp::ForEachRow hands out every row in stored order.
class D_exp final : public TableAccessor<D_exp> {
    VELLUM_TABLE_ACCESSOR_BODY(D_exp, exp)
};
