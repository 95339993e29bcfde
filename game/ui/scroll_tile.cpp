#include "game/ui/scroll_tile.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

eng::Sprite* ScrollTile::spriteOf(eng::GameObject& tile) const { return tile.get<eng::Sprite>(); }

void ScrollTile::awake() {
    tiles.clear();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) tiles.push_back(gameObject().child(i));
    usable_ = !tiles.empty();
    for (auto* t : tiles)
        if (!spriteOf(*t)) usable_ = false;
    if (!usable_) {
        eng::log::warnOnce("ScrollTile:" + gameObject().name(), "ui",
                           "background row '{}' needs at least one child with a sprite; it stays still",
                           gameObject().name());
        return;
    }
    for (auto* t : tiles)
        if (!sprite.empty()) spriteOf(*t)->setPicture(sprite);
    leftLimit = tiles.front()->position().x;
}

void ScrollTile::Setting() {
    if (!usable_) return;
    for (auto* t : tiles) spriteOf(*t)->setPicture(sprite);
    // Measured at scale 1: the row is laid out edge to edge in the picture's own width.
    tileWidth = spriteOf(*tiles.front())->localBounds().x;
}

// Each tile is wrapped before it moves, in child order: a tile put behind the last one (not yet
// moved this step) sits exactly one width behind it, one put behind an earlier tile sits one width
// minus this step's movement behind, and both then move by the same distance. No gap can open.
void ScrollTile::fixedUpdate() {
    if (!usable_) return;
    const float step = speed * time().fixedDeltaTime;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        eng::GameObject& tile = *tiles[i];
        eng::Vec2 p = tile.position();
        if (p.x <= leftLimit) {
            const eng::GameObject& before = *tiles[i == 0 ? tiles.size() - 1 : i - 1];
            p.x = before.position().x + tileWidth;
        }
        p.x -= step;
        tile.setPosition(p);
    }
}
