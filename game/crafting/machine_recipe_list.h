#pragma once
#include "engine/core/component.h"
#include "game/crafting/recipe_material_table.h"

class MachineRecipe;

class Item;

// One material line of the machine recipe panel. Children by position: its first slot view the
// material icon, 1 the name, 2 owned / needed (red while short). Needed follows the panel's runs.
class MachineRecipeList final : public eng::Component {
public:
    static constexpr unsigned char darkGrey = 68;

    Recipe_MaterialTable db;  // set when the line is created

    void awake() override;
    void start() override;
    void update() override;

private:
    MachineRecipe* panel_ = nullptr;
    eng::Handle<Item> item_;
};
