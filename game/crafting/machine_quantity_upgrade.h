#pragma once
#include "game/crafting/machine_upgrade.h"

// Sells capacity levels: more held output before automatic restarts stop.
class MachineQuantityUpgrade final : public MachineUpgrade {
public:
    // The figure the dialog shows per level. A level really adds 5 to the capacity; the shown 10 is
    // kept as players have always read it.
    static constexpr int quantityPlus = 10;

protected:
    int& levelOf(MachineInfo& info) const override { return info.quantity; }
    std::string plusLine() const override;
    const char* itemName() const override { return "quantity"; }
    int topLevel() const override;
};
