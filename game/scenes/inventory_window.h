#pragma once

namespace eng { class Scene; }

// Fills the bottom menu's inventory and equipment panels with their windows (grid, limit labels,
// sort and filter; the ten equipment slots) and hands them to the locator SM. Needs the menu and
// SM already built.
void BuildInventoryWindows(eng::Scene& scene);
