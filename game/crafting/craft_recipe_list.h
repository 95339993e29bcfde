#pragma once
#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "game/crafting/recipe_material_table.h"

class CraftRecipe;
class Item;
class SM;

// One material line of the craft recipe panel. Children by index: 1 the material's name, 2 "owned /
// needed" for the panel's current runs (red while short); the first slot view among the descendants
// shows the material's icon. The panel is found among the line's parents.
class CraftRecipeList final : public eng::Component {
public:
    // After the panel, which takes the runs from the keypad earlier in the same frame.
    static constexpr int kExecutionOrder = 11;

    CraftRecipeList() { setExecutionOrder(kExecutionOrder); }

    Recipe_MaterialTable db;  // set by the panel right after creating the line

    void awake() override;
    void start() override;
    void update() override;

    // Switches the panel to the recipe that makes this material; when several do, the last of them
    // in the craft screen's order wins. Nothing happens when no recipe makes it.
    void Click();

private:
    eng::Handle<Item> item_;
    eng::Handle<SM> sm_;
    FoundAgain<CraftRecipe> recipePanel_;
};
