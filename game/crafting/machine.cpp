/*
 * Builds the machine screen's rows and holds the rules that the rows and the recipe panel share:
 * cycle time, capacity, clock text and record lookup. The recipes must be complete before start,
 * which creates one row for each and then adds or removes saved records to match them. The static
 * functions keep no state; levels and player state are passed in.
 */
#include "game/crafting/machine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/crafting/machine_list.h"
#include "game/crafting/machine_recipe.h"
#include "game/data/database.h"
#include "game/data/tables/d_recipe_craft.h"

Machine::Machine(std::vector<Recipe_CraftTable> rows) : recipes(std::move(rows)), rowsGiven_(true) {}

void Machine::awake() {
    db_ = HandleOf(Database::Instance());
    if (rowsGiven_) return;
    D_recipe_Craft::ForEachRow([this](const D_recipe_Craft& row) { AddRecipeRow(row); });
}

void Machine::AddRecipeRow(const D_recipe_Craft& row) {
    recipes.emplace_back(row.GetId(), row.GetItem(), row.GetQuantity(), row.GetTime());
}

void Machine::start() {
    for (const Recipe_CraftTable& r : recipes) addRow(r);

    Database* db = db_.get();
    if (!db) return;
    // Records that already exist keep their levels and purchases. The lookup is repeated for each
    // recipe, so two recipes with the same id share one record.
    for (const Recipe_CraftTable& r : recipes)
        if (!FindInfo(*db, r.id)) db->machineInfo.push_back(std::make_shared<MachineInfo>(r.id, 0, 0, false, 0));
    // Records of recipes the table no longer has would never be shown or cleaned up otherwise.
    std::erase_if(db->machineInfo, [this](const std::shared_ptr<MachineInfo>& m) {
        // Null entries are dropped here too.
        return !m ||
               std::none_of(recipes.begin(), recipes.end(), [&](const Recipe_CraftTable& r) { return r.id == m->id; });
    });
}

void Machine::addRow(const Recipe_CraftTable& r) {
    if (!content || !machineList) return;
    auto& row = app().instantiate(machineList, *content);
    if (auto* view = row.get<MachineList>()) view->db = r;
}

void Machine::Refresh() {
    if (!content) return;
    // Counting upwards works because destroyed children keep their places until the frame ends.
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i)->destroy();
    for (const Recipe_CraftTable& r : recipes) addRow(r);
}

MachineRecipe* Machine::recipePanel() const { return recipe ? recipe->gameObject().get<MachineRecipe>() : nullptr; }

bool Machine::shown() const { return !canvas || canvas->enabled(); }

float Machine::TimeMultiplier(int level) {
    switch (level) {
        case 1: return 0.9f;
        case 2: return 0.8f;
        case 3: return 0.7f;
        case 4: return 0.6f;
        case 5: return 0.5f;
        case 6: return 0.4f;
        case 7: return 0.3f;
        case 8: return 0.2f;
        case 9: return 0.1f;
        default: return 1.0f;
    }
}

int Machine::CycleSeconds(const Recipe_CraftTable& recipe, int level) {
    // Each step is stored to a float on its own, so no wider intermediate changes the rounding:
    // 10 x 0.8f is exactly 8 in float but not in double.
    const float scaled = float(recipe.time) * TimeMultiplier(level);
    // A time of 25 at level 1 gives 22.5, halved to 11.25 and rounded up to 12 seconds.
    const float half = scaled * 0.5f;
    const float up = std::ceil(half);
    // A table time beyond int range must not wrap into a negative cycle.
    if (!(up >= 0.0f)) return 0;
    // 2147483648 is the first float above the int range, and converting it or anything larger
    // would be undefined, so the limit is tested before the cast.
    if (up >= 2147483648.0f) return std::numeric_limits<int>::max();
    return int(up);
}

// Level 3 gives 25; a level outside 1 to 9 falls back to 10.
int Machine::Capacity(int level) { return (level >= 1 && level <= 9) ? 10 + 5 * level : 10; }

std::string Machine::ClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    // 90061 seconds, a day plus 1:01:01, comes out as "01:01:01".
    const int h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

std::shared_ptr<MachineInfo> Machine::FindInfo(const PlayerState& state, int id) {
    for (const auto& m : state.machineInfo)
        if (m && m->id == id) return m;
    return nullptr;
}

std::shared_ptr<MachineListInfo> Machine::FindListInfo(const PlayerState& state, int id) {
    for (const auto& m : state.machineListInfo)
        if (m && m->id == id) return m;
    return nullptr;
}
