#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `recipe_Craft`; D_recipe_Craft::ForEachRow hands out every row in stored order.
class D_recipe_Craft final : public TableAccessor<D_recipe_Craft> {
    VELLUM_TABLE_ACCESSOR_BODY(D_recipe_Craft, recipe_Craft)
};
