/*
 * Supplies the level cap and a bonus line ending in " -10%", whatever the current level.
 */
#include "game/crafting/machine_time_upgrade.h"

#include "game/data/localized_terms.h"
#include "game/data/max.h"

std::string MachineTimeUpgrade::plusLine() const {
    return LocalizedTerms::Machine::machine_Time() + " -" + std::to_string(timePlus) + "%";
}

int MachineTimeUpgrade::topLevel() const { return Max::time; }
