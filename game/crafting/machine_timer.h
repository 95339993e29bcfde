#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/crafting/recipe_craft_table.h"

class Database;

// Counts down the run in progress of one machine, one tick per second of game time, and turns each
// finished run into 2 held units. Sits disabled on the machine row; the row sets `db` and enables
// it while the machine's record has seconds left. Disabling (or destroying the row) ends the count.
//
// Game time only: nothing counts while the game is closed or the time scale is 0, and nothing is
// made up later. The seconds left reach the stored record with the next save of any part.
class MachineTimer final : public eng::Component {
public:
    static constexpr int unitsPerRun = 2;

    Recipe_CraftTable db;

    void awake() override;
    void onEnable() override;
    eng::Routine ProductionTick();

private:
    eng::Handle<Database> data_;
};
