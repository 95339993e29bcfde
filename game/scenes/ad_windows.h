#pragma once

namespace eng {
class Scene;
}
class Ads;

// The advertisement manager, its three buttons over the stage (each with its cover and count-down)
// and the overlay on which the advertising network's advertisements are drawn. Call after the
// player state and the current stats exist.
Ads& BuildAdWindows(eng::Scene& scene);
