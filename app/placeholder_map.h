#pragma once

namespace eng { class App; }

// Registers a stand-in for the stage scene "Map" until the game's own scenes exist: sky, ground, the
// character at the left and a few monsters walking in from the right, all solid shapes.
void registerPlaceholderMap(eng::App& app);
