#pragma once

namespace eng {
class Scene;
}

// Turns the quest manager's object into the quest window (a layer above the menu's windows, hidden
// until the quest button is tapped) and puts the quest button with its reward badge on the stage.
// Call after the quest manager and the messages exist.
void BuildQuestWindow(eng::Scene& scene);
