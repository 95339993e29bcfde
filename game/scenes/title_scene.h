#pragma once

namespace eng {
class Scene;
}

// The name the title scene is registered under.
inline constexpr const char* kTitleSceneName = "Title";

// Builds the title scene: the title screen (background, the bobbing logo, the progress text, the
// version label, the account-link button and the start button), the consent screen, the screen of
// the online services' start, the loading screen (unused by the chain), the quit dialog and
// SystemManager, wired to the six steps. The services the game keeps (network watch, analytics,
// sign-in with the identity holder, ban and version checks) are spawned on the keep-alive scene, so
// the title scene is loaded once per run, first.
void BuildTitleScene(eng::Scene& scene);
