#pragma once

namespace eng {
class Scene;
}
class Rank;

// The ranking window (a layer with the other windows, hidden until its button is tapped; shown and
// hidden by activating its object) with its ten rows and loading indicator, and the ranking button
// over the stage under the prestige button. Call after the messages exist.
Rank& BuildRankWindow(eng::Scene& scene);
