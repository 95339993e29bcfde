#pragma once

namespace eng {
class Scene;
}

// Builds the prestige confirmation window and the prestige-stat window as layers above the menu,
// and the HUD button that opens the first; the stat window opens from the confirmation window.
// Call after the HUD exists.
void BuildPrestigeWindows(eng::Scene& scene);
