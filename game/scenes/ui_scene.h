#pragma once

namespace eng {
class App;
class GameObject;
class Scene;
}  // namespace eng

// Lets the interface find its pictures ("UI/Cash") in the shared asset cache. Every scene with
// interface pictures calls it as it builds.
void UseGameSprites(eng::App& app);

// Builds the interface scene "UI": the data object (Item, Database), the managers of the interface
// (SM, Dungeon, Fade, BGM, SFX), the HUD labels, the bottom menu with its tab bar and panels, the
// settings panel with the two volume sliders, the message panels, the fade over the stage and the quit
// dialog on top, and TimeCheck. The analytics logger, the identity holder, the network time and its
// watchdog come from the title scene on the keep-alive scene; when they are missing (the interface
// entered directly) they are made there, with no one signed in.
void BuildUiScene(eng::Scene& scene);

// Adds the three scrolling background rows of the stage under `parent`, named "Sky", "Background"
// and "Tile" (back to front), each an unconfigured ScrollTile over its tiles: the stage flow sets
// their `sprite`, calls Setting when the stage starts and drives their `speed` every frame.
void BuildMapBackground(eng::GameObject& parent);
