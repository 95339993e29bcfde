#pragma once

namespace eng {
class Scene;
}
class SM;

// Creates the card manager, fills the bottom menu's card panel with the collection grid and the
// draw buttons, and builds the draw result and card detail windows as layers above the menu.
// Call after Database and the locator exist: the card manager links the saved cards as it is made.
void BuildCardWindows(eng::Scene& scene, SM& sm);
