#pragma once

namespace eng {
class Scene;
}

// Sizes of the stage's pools. A full-speed fight (a shot every 0.33 s / 3 at triple attack speed,
// each projectile living at most the ~2 s it takes to cross to x 1.2) stays under the projectile
// count, so no shot is ever lost to an empty pool.
struct MapPoolSizes {
    static constexpr int bullets = 30;
    static constexpr int effects = 10;
    static constexpr int effects_2 = 20;
    static constexpr int particles = 10;
    static constexpr int items = 30;
};

// Builds the stage scene "Map": the scrolling background, the stage manager (with Damage and the
// drop roller on its object), the character, the ten monster slots under "Monsters" (off until the
// stage manager turns them on) and the pools "Bullets", "Effects", "Effects_2", "Particles" and
// "Items". Everything starts from the player state; nothing of the old stage survives a reload.
void BuildMapScene(eng::Scene& scene);
