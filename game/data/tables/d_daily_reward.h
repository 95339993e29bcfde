#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `daily_Reward`; D_daily_Reward::ForEachRow hands out every row in stored order.
class D_daily_Reward final : public TableAccessor<D_daily_Reward> {
    VELLUM_TABLE_ACCESSOR_BODY(D_daily_Reward, daily_Reward)
};
