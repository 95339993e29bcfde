#pragma once

namespace eng {
class Scene;
}

// The quit dialog of the interface scene: a root layer above every other, the fade included, hidden
// by its canvas until the back key is used or the window is closed. Its two buttons quit the game
// or close the dialog.
void BuildExitWindow(eng::Scene& scene);
