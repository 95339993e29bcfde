#pragma once
#include "game/crafting/machine_upgrade.h"

// Sells time levels: each one takes a tenth off the machine's cycle.
class MachineTimeUpgrade final : public MachineUpgrade {
public:
    static constexpr int timePlus = 10;  // percent shown per level

protected:
    int& levelOf(MachineInfo& info) const override { return info.time; }
    std::string plusLine() const override;
    const char* itemName() const override { return "time"; }
    int topLevel() const override;
};
