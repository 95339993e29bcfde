#pragma once
#include "game/data/tables/table_accessor.h"
#include "game/data/tables/table_columns.h"

// One row of the table `recipe_Material`; D_recipe_Material::ForEachRow hands out every row in stored order.
class D_recipe_Material final : public TableAccessor<D_recipe_Material> {
    VELLUM_TABLE_ACCESSOR_BODY(D_recipe_Material, recipe_Material)
};
