#pragma once

namespace eng {
class Scene;
}
class SM;

// Fills the bottom menu's craft panel with the craft screen (tabs, filter, one row per recipe) and
// builds the recipe panel that opens over the stage above it; hands the screen to the locator SM.
// Needs the menu, the messages and SM already built.
void BuildCraftWindows(eng::Scene& scene, SM& sm);
