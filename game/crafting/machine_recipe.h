#pragma once
#include <optional>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/crafting/recipe_material_table.h"

namespace eng {
class Canvas;
class GameObject;
class Label;
}  // namespace eng
class D_recipe_Material;
class Keypad;

class Database;
class Item;
class Machine;
class SFX;
class SM;

// The recipe panel of the machine screen: product, material lines with owned / needed, cycle time
// and capacity, and the number of runs. Open while its canvas is enabled; SM.machine->recipe.
//
// `recipeMain` children, by position: 1 product name, 2 held count, 5 and 6 hold the time and
// capacity level labels; its first slot view is the product icon. Pointers left null are skipped.
class MachineRecipe final : public eng::Component {
public:
    MachineRecipe() = default;                                       // material lines read from the table at creation
    explicit MachineRecipe(std::vector<Recipe_MaterialTable> rows);  // tests: lines given instead

    std::vector<Recipe_MaterialTable> materialDB;  // every line of every recipe, table order
    std::optional<Recipe_CraftTable> productDB;    // the recipe shown; none while closed
    eng::GameObject* recipeMain = nullptr;
    eng::Template recipeList;  // one material line (a MachineRecipeList)
    eng::GameObject* content = nullptr;
    eng::Label* machineTimeText = nullptr;
    eng::Label* machineQuantityText = nullptr;
    Keypad* keypad = nullptr;
    int quantity = 1;  // runs to make, clamped to 1..capacity every frame

    void awake() override;
    void update() override;

    void AddMaterialRow(const D_recipe_Material& row);
    // Fills the panel for `recipe`; the caller enables the canvas.
    void RecipeList(const Recipe_CraftTable& recipe);
    // The make button: the shown recipe, `quantity` runs, by hand.
    void Make();
    // Takes the materials of `runs` runs and starts the machine: a new production record, or, when
    // one exists (automatic restarts), only a fresh cycle on it. Nothing changes when a material is
    // short or is open in the item panel or its use or delete dialog; only a manual make says so.
    void Make(const Recipe_CraftTable& recipe, int runs, bool automatic);

    eng::Canvas* canvas() const;
    bool isOpen() const;

private:
    bool blockedByItemWindows(int item) const;
    void setKeypadText(int n);
    eng::Handle<Machine> machine_;  // the screen the panel closes with
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    eng::Handle<SM> sm_;
    eng::Handle<SFX> sfx_;
    bool rowsGiven_ = false;
};
