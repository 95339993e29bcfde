#pragma once
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng
class D_recipe_Craft;

// The craft screen: one row per recipe, in table order, under `content`. Reached as SM.craft. The
// rows stay for the whole run; the tab bar and the filter only show and hide them.
class Craft final : public eng::Component, public Singleton<Craft> {
public:
    Craft() = default;  // recipes from the table database, read at creation
    // Recipes given instead of read (tests, tools).
    explicit Craft(std::vector<Recipe_CraftTable> rows);

    std::vector<Recipe_CraftTable> recipes;  // table order; never changed after creation
    eng::Template craftList;                 // one row (carries CraftList on its root)
    eng::GameObject* content = nullptr;
    eng::Canvas* recipe = nullptr;  // the recipe panel's canvas (CraftRecipe sits beside it)

    void awake() override;  // loads the recipes, and makes the rows when the fields are already set
    // A start before the rows were made makes them then, so a scene that forgot the call still works.
    void start() override;

    // The row step of D_recipe_Craft::ForEachRow.
    void AddRecipeRow(const D_recipe_Craft& row);
    // Makes one row per recipe under `content`. Call once the template and the container are set;
    // later calls do nothing.
    void CreateRows();

private:
    void load();
    bool loaded_ = false;
    bool rowsMade_ = false;
};

// The item class of a product: id / 1,000,000 (1 equipment, 2 consumables, 3 materials).
int ItemClassOf(int itemId);
