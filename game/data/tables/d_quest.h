#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `quest`; D_quest::ForEachRow hands out every row in stored order.
class D_quest final : public TableAccessor<D_quest> {
    VELLUM_TABLE_ACCESSOR_BODY(D_quest, quest)
};
