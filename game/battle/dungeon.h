#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

// The run flags of the dungeons, read by the stage flow, monsters, drops, prestige, the stage label
// and the fade. Lives on the interface scene, so the flags survive every reload of the stage scene.
// The dungeon window itself (rows, tabs, ticket counter) is added to this component later.
class Dungeon final : public eng::Component, public Singleton<Dungeon> {
public:
    // A dungeon was chosen and the stage scene is reloading into it.
    bool dungeon_Enter = false;
    // A dungeon run is in progress: the stage scene shows the dungeon.
    bool dungeon_Start = false;
    // The dungeon chosen last; stays set after the run. A copy of the row, so it never dangles.
    DungeonTable dungeonNow;
};
