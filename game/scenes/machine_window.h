#pragma once

namespace eng {
class Scene;
}
class SM;

// Builds the machine screen in the menu's machine panel, with its rows, and the machine recipe
// panel as a layer of its own above the menu, and registers the screen in the window locator.
// Call after the menu and the locator exist.
void BuildMachineWindows(eng::Scene& scene, SM& sm);
