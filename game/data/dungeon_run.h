#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"

// The run state of a dungeon: what the stage flow, monsters, drops, prestige, the stage label and the
// fade read. The dungeon window (battle) carries it and keeps it on the interface scene, so the flags
// survive every reload of the stage scene; the interface shell below battle finds it as this type
// (Singleton<DungeonRun>::Instance()) and never names the window.
class DungeonRun : public eng::Component {
public:
    // A dungeon was chosen and the stage scene is reloading into it.
    bool dungeon_Enter = false;
    // A dungeon run is in progress: the stage scene shows the dungeon.
    bool dungeon_Start = false;
    // The dungeon chosen last; stays set after the run. A copy of the row, so it never dangles.
    DungeonTable dungeonNow;
};
