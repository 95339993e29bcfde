#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
class Sprite;
}  // namespace eng

// One endless row of background tiles (sky, background or ground of the stage), on the parent of the
// tiles; each child carries an eng::Sprite. Every physics step the row moves left by `speed`, and a
// tile that has reached the row's left limit is put back one tile width behind its predecessor, so
// the row never opens a gap. Tiles are expected unscaled and unrotated.
class ScrollTile final : public eng::Component {
public:
    // Picture path every tile shows ("Map/Sky_3"); set by the stage flow before it calls Setting.
    std::string sprite;
    // World units per second to the left; set by the stage flow every frame.
    float speed = 0.0f;
    std::vector<eng::GameObject*> tiles;
    // World x of the first tile at creation.
    float leftLimit = 0.0f;
    // Width of `sprite` at scale 1, measured by Setting.
    float tileWidth = 0.0f;

    void awake() override;
    void fixedUpdate() override;

    // Gives every tile the current `sprite` and measures its width. Called once per stage scene.
    void Setting();

private:
    eng::Sprite* spriteOf(eng::GameObject& tile) const;
    bool usable_ = false;  // a row without tiles (or a tile without a sprite) is reported and left still
};
