#pragma once

namespace eng {
class App;
}

// What the fights of one run came to, across every rebuild of the stage scene: the stage scene is
// thrown away at each stage end, so the tally lives with the App (app.service<BattleRecord>()).
// Nothing here is saved; it feeds the headless run summary and tests.
struct BattleRecord {
    explicit BattleRecord(eng::App&) {}
    long long kills = 0;       // monsters that died under the character's hits
    long long deaths = 0;      // the character's deaths, stage or dungeon
    long long clears = 0;      // stages (or dungeon runs) cleared
    long long bossClears = 0;  // of those, boss stages
};
