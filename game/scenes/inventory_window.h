#pragma once

namespace eng {
class Scene;
}
class SM;

// Fills the bottom menu's inventory and equipment panels with their windows (grid, limit labels,
// sort and filter; the ten equipment slots) and hands them to the locator SM. Needs the menu
// already built.
void BuildInventoryWindows(eng::Scene& scene, SM& sm);
