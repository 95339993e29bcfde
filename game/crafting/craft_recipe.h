#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/crafting/recipe_material_table.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng
class D_recipe_Material;
class Keypad;

class Craft;
class Database;
class Item;
class SFX;
class SM;

// The craft recipe panel: the product, one line per material with owned and needed counts, the
// keypad for the number of runs, and the make button that turns the materials into the product at
// once. There is one instance; it sits on the object of its own canvas (SM.craft.recipe), and the
// canvas enabled means open.
//
// Object tree it reads: `recipeMain` child 1 the product name, child 2 the held count, and the
// first slot view among its descendants the product icon.
class CraftRecipe final : public eng::Component, public Singleton<CraftRecipe> {
public:
    // After the keypad in each frame, so the runs shown and made are the ones typed this frame.
    static constexpr int kExecutionOrder = 10;

    CraftRecipe();  // material lines from the table database, read at creation
    // Lines given instead of read (tests, tools).
    explicit CraftRecipe(std::vector<Recipe_MaterialTable> lines);

    std::vector<Recipe_MaterialTable> materialDB;  // every line of every recipe, table order; never changed
    std::optional<Recipe_CraftTable> productDB;    // the recipe shown; none while closed
    eng::GameObject* recipeMain = nullptr;
    eng::Template recipeList;            // one material line (carries CraftRecipeList)
    eng::GameObject* content = nullptr;  // where the material lines go
    Keypad* keypad = nullptr;
    int quantity = 1;  // runs to make, taken from the keypad each frame

    void awake() override;
    void update() override;

    // The row step of D_recipe_Material::ForEachRow.
    void AddMaterialRow(const D_recipe_Material& row);

    // Fills the panel for `recipe`: keypad back to 1, fresh material lines, product icon and name.
    // It does not open the panel; the caller enables the canvas.
    void RecipeList(const Recipe_CraftTable& recipe);
    // The make button. Refuses with a modal pop-up, changing nothing, when the materials are short,
    // the product needs a slot that is not free, or the product's stack would pass its limit.
    void Make();

    // The material lines of recipe `id`, in table order. They point into materialDB, which never
    // changes after creation, so callers may keep them.
    std::vector<const Recipe_MaterialTable*> MaterialsOf(int id) const;
    // The canvas on the panel's object, whose enabled flag is "open".
    eng::Canvas* canvas() const;
    bool IsShowing(const Recipe_CraftTable& recipe) const;

private:
    eng::Handle<Craft> craft_;  // the screen the panel closes with
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    eng::Handle<SM> sm_;
    eng::Handle<SFX> sfx_;
    bool loaded_ = false;
};

// Owned quantity of an item in the item store `item`, 0 when none is owned or without a store.
int OwnedQuantity(const Item* item, int itemId);
