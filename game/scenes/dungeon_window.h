#pragma once

namespace eng {
class Scene;
}

// Turns the dungeon manager's object into the dungeon window (over the menu's windows, so the stage
// stays in view during a run; hidden until the dungeon button is tapped): the ticket counter, the
// five reward tabs and one row per dungeon. Puts the dungeon button beside the STAT button of the
// status band. Call after the dungeon manager, the messages and the status band exist.
void BuildDungeonWindow(eng::Scene& scene);
