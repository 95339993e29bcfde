#pragma once

namespace eng {
class App;
}

// The one screen a second copy of the game shows when another copy holds the data folder: a word
// that the game is already running there, and Quit. It opens nothing in the folder, so the running
// copy's files stay exactly as that copy leaves them.
inline constexpr const char* kAlreadyRunningSceneName = "AlreadyRunning";
void ShowAlreadyRunning(eng::App& app);
