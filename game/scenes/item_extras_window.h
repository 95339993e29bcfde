#pragma once

namespace eng {
class Scene;
}

// The potion quick-slots over the stage, the item book window and the inventory's slot and stack
// upgrade dialogs, with their opening buttons in the inventory window's header. Needs the menu, SM,
// the inventory window and the item panel already built.
void BuildItemExtraWindows(eng::Scene& scene);
