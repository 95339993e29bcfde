#pragma once

namespace eng {
class Scene;
}
class SM;

// Builds the item detail panel and its use and discard pop-ups as layers of their own above the
// bottom menu, and registers them in the window locator. Call after the locator exists.
void BuildItemPanelWindows(eng::Scene& scene, SM& sm);
