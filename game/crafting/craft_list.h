#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/singleton.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/crafting/recipe_material_table.h"

class CraftRecipe;
class Item;

// One row of the craft screen. Children by index: 1 the product's name, 2 its option text, 3 whether
// one run's materials are at hand; the first slot view among the descendants shows the product's icon.
// A tap (Click) opens the recipe panel on this row, or closes it when it already shows this row.
class CraftList final : public eng::Component {
public:
    Recipe_CraftTable db;  // set by the screen right after creating the row

    void awake() override;
    void start() override;
    void update() override;
    void Click();

private:
    eng::Handle<Item> item_;
    FoundAgain<CraftRecipe> recipePanel_;  // the recipe panel is built hidden
    // The panel's lines for this recipe, taken once at start: the panel's list never changes.
    std::vector<const Recipe_MaterialTable*> materials_;
    eng::CanvasChain shownChain_;
};
