#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
class KeyValueStore;
}  // namespace eng

// Registers the game's scenes: the title scene (the start-up chain), "UI" (the interface, with the
// managers of the battle that live as long as it does) and "Map" (the stage).
void RegisterGameScenes(eng::App& app);

// Installs the shared templates that effects find without wiring (GameAssets: the floating number).
void InstallGameAssets(eng::App& app);

// Lets the caller put a layer around the settings store before the game uses it (the run summary
// counts the saves this way).
using StoreWrapper = std::function<std::shared_ptr<eng::KeyValueStore>(std::shared_ptr<eng::KeyValueStore>)>;

// Everything the game needs before its first frame: the settings store in app.dataDir()/"settings.db"
// (unless a store is installed already; `wrap` then plays no part), the analytics file
// app.dataDir()/"analytics.jsonl" (unless an analytics service is installed already), the local
// online services over app.dataDir()/"services.db" (unless services are installed already; in memory
// when the store was), the shared templates and the scenes' builders. A store that cannot be opened
// is not replaced by a throwaway one, which would lose the player's progress without a word: nothing
// is installed, `error` says why and the answer is false.
bool PrepareGame(eng::App& app, std::string* error = nullptr, const StoreWrapper& wrap = {});

// The way a player starts the game: PrepareGame, then the title scene, whose start-up chain ends at
// the start button that loads "UI" and "Map".
bool StartTitle(eng::App& app, std::string* error = nullptr, const StoreWrapper& wrap = {});

// The game entered past the title (tests, benchmarks): PrepareGame, then "UI" with "Map" on top of
// it. What the title scene would have left on the keep-alive scene is made by the interface scene
// when it is missing, with no one signed in.
bool StartGame(eng::App& app, std::string* error = nullptr, const StoreWrapper& wrap = {});

// The way out of the game, whatever ended the run (the quit dialog, the window, a signal, a run
// limit): saves the record and writes out the analytics events still held back. Call once the
// last frame has run.
void LeaveGame(eng::App& app);
