#pragma once
#include <vector>

#include "game/data/records.h"

namespace eng {
class GameObject;
}

// What the items read of the battle above them, as small views that battle's components implement
// (Player, Status, MonsterDrop). The items never name those components: each view is found in the
// running app like any component, and a missing one (between two loads of the stage scene) reads as
// absent, as the component itself would.

// The character of the stage.
class CharacterView {
public:
    virtual ~CharacterView() = default;
    // Its object: where a picked-up item flies to.
    virtual eng::GameObject& CharacterObject() = 0;
    // Dying or dead: no potion is drunk.
    virtual bool CharacterDown() const = 0;
};

// The current stats a potion needs.
class PotionStats {
public:
    virtual ~PotionStats() = default;
    virtual int HpMax() const = 0;
    virtual int MpMax() const = 0;
    // Seconds taken off the potion's cool-down.
    virtual int PotionTime() const = 0;
};

// The drop table of the stage scene.
class DropRows {
public:
    virtual ~DropRows() = default;
    virtual const std::vector<DropTable>& Drops() const = 0;
};
