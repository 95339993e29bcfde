/*
 * Supplies the wording and the level limit that turn the shared machine upgrade into the capacity
 * one.
 */
#include "game/crafting/machine_quantity_upgrade.h"

#include "game/data/localized_terms.h"
#include "game/data/max.h"

std::string MachineQuantityUpgrade::plusLine() const {
    return LocalizedTerms::Machine::machine_Quantity() + " +" + std::to_string(quantityPlus);
}

int MachineQuantityUpgrade::topLevel() const { return Max::quantity; }
