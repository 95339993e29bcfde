#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/crafting/recipe_craft_table.h"
#include "game/data/records.h"

namespace eng {
class Canvas;
class GameObject;
}  // namespace eng
class D_recipe_Craft;
class Database;
class MachineRecipe;
struct PlayerState;

// The machine screen: one row per recipe of `recipe_Craft`, in table order, and the saved machine
// records kept in step with the recipes. Reached as SM.machine.
//
// The screen and the recipe panel are shown and hidden through their canvases only, never by
// deactivating objects, so the rows, their auto-restart routines and their timers keep running
// while the player looks at another tab.
class Machine final : public eng::Component {
public:
    static constexpr int unlockCount = 50;  // lockCount at which a machine can be used

    Machine() = default;  // recipes read from the table at creation
    // Recipes given instead of read (tests); the table is then not touched.
    explicit Machine(std::vector<Recipe_CraftTable> rows);

    std::vector<Recipe_CraftTable> recipes;  // read-only after creation
    eng::Template machineList;               // one row: a MachineList beside a disabled MachineTimer
    eng::GameObject* content = nullptr;      // where the rows go
    eng::Canvas* recipe = nullptr;           // the recipe panel's canvas; its MachineRecipe sits beside it
    eng::Canvas* canvas = nullptr;           // the screen's own canvas: enabled means shown

    void awake() override;
    // Builds the rows and brings Database.machineInfo in line with the recipes: a locked level-0
    // record for each new recipe, none for recipes that are gone. Nothing is saved here; the next
    // save of any part writes the change.
    void start() override;

    void AddRecipeRow(const D_recipe_Craft& row);
    // Replaces every row by a new one (the old ones go at the end of the frame), so that the rows
    // take up changed cycle lengths. Saved records are not touched.
    void Refresh();

    MachineRecipe* recipePanel() const;
    bool shown() const;

    // Cycle-time factor of a time-upgrade level: 0.9 down to 0.1 for levels 1 to 9, else 1.
    static float TimeMultiplier(int level);
    // Whole seconds of one run: ceil(time x factor x 0.5), every step in single precision.
    static int CycleSeconds(const Recipe_CraftTable& recipe, int level);
    // Held units at or above which automatic restarts stop: 10 + 5 x level for levels 1 to 9, else 10.
    static int Capacity(int level);
    // A duration as hh:mm:ss, each at least two digits; whole days are dropped.
    static std::string ClockText(int seconds);

    // The first record of the recipe id, or null.
    static std::shared_ptr<MachineInfo> FindInfo(const PlayerState& state, int id);
    static std::shared_ptr<MachineListInfo> FindListInfo(const PlayerState& state, int id);

private:
    void addRow(const Recipe_CraftTable& r);
    eng::Handle<Database> db_;
    bool rowsGiven_ = false;
};
