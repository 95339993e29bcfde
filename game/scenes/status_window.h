#pragma once

namespace eng {
class Scene;
}

// The character's bars (hit points, mana, experience) in the menu's status band, with the buttons
// that open the stats panel and the stage effects panel, and both panels. Needs the menu built.
void BuildStatusWindows(eng::Scene& scene);

// The bar of the monster in front, over the stage. Built with the stage scene, because it reads the
// stage's monster places and goes away with them.
void BuildMonsterBar(eng::Scene& scene);
