/*
 * Loads the recipe table once and makes one row per recipe under the container, handing each row
 * its data. Two flags guard the two steps, so awake, start and a direct CreateRows can come in any
 * order.
 */
#include "game/crafting/craft.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/crafting/craft_list.h"
#include "game/data/tables/d_recipe_craft.h"

int ItemClassOf(int itemId) { return itemId / 1000000; }

// Marking the recipes as loaded keeps load from appending the table's rows to the given ones.
Craft::Craft(std::vector<Recipe_CraftTable> rows) : recipes(std::move(rows)), loaded_(true) {}

void Craft::load() {
    if (loaded_) return;
    loaded_ = true;
    D_recipe_Craft::ForEachRow([this](const D_recipe_Craft& row) { AddRecipeRow(row); });
}

void Craft::awake() {
    load();
    CreateRows();
}

void Craft::start() { CreateRows(); }

void Craft::AddRecipeRow(const D_recipe_Craft& row) {
    recipes.emplace_back(row.GetId(), row.GetItem(), row.GetQuantity(), row.GetTime());
}

void Craft::CreateRows() {
    // The scene may wire the fields before or after the wake, so either may come first.
    load();
    if (rowsMade_ || !content || !craftList) return;
    // Set only once both fields are present, so a call that came too early can be repeated.
    rowsMade_ = true;
    for (const Recipe_CraftTable& r : recipes) {
        eng::GameObject& row = app().instantiate(craftList, *content);
        if (auto* view = row.get<CraftList>()) view->db = r;
    }
}
