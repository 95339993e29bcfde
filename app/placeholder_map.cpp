/*
 * Supplies a builder for the scene "Map" that lays out a backdrop, a figure at the left and three
 * monsters that keep moving. Every piece goes through one helper, which shows the named picture if
 * the assets have it and a coloured block otherwise, so the scene works with or without the
 * pictures.
 */
#include "app/placeholder_map.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/app.h"
#include "engine/render/sprite.h"

namespace {

// Walks left and comes back in from the right, so that consecutive frames differ.
class Walker final : public eng::Component {
public:
    void update() override {
        auto& o = gameObject();
        eng::Vec2 p = o.localPosition();
        // Scaled by the frame's time, so the speed is 0.5 units a second at any frame rate; the
        // 3.75 units from 2.0 to -1.75 take 7.5 seconds.
        p.x -= 0.5f * time().deltaTime;
        if (p.x < -1.75f) p.x = 2.0f;
        o.setLocalPosition(p);
    }
};

// The generated picture when the build made one (at its own size), else a solid stand-in.
eng::Sprite& piece(eng::Scene& s, const std::string& picture, eng::Vec2 at, eng::Vec2 size, eng::Color c, int order) {
    auto& o = s.spawn(picture);
    o.setLocalPosition(at);
    auto& sp = o.add<eng::Sprite>();
    sp.setSortingOrder(order);
    // The name serves as both object name and asset key. With a picture, size and colour go
    // unused.
    if (s.app().service<eng::Assets>().exists(picture)) {
        sp.setPicture(picture);
        return sp;
    }
    sp.setSolid(true);
    sp.setSize(size);
    sp.setColor(c);
    return sp;
}

}  // namespace

void registerPlaceholderMap(eng::App& app) {
    app.scenes().registerBuilder("Map", [](eng::Scene& s) {
        piece(s, "Map/Sky_0", {0.0f, 1.6f}, {3.6f, 3.2f}, eng::Color::fromBytes(110, 170, 230), 0);
        piece(s, "Map/Background_0", {0.0f, 1.3f}, {3.6f, 1.6f}, eng::Color::fromBytes(80, 140, 70), 1);
        piece(s, "Earth", {0.0f, -1.4f}, {3.6f, 3.6f}, eng::Color::fromBytes(92, 64, 42), 1);
        piece(s, "Map/Tile_0", {0.0f, 0.45f}, {3.6f, 0.1f}, eng::Color::fromBytes(120, 90, 60), 2);
        piece(s, "Player/Player_Idle_0", {-0.8f, 0.83f}, {0.3f, 0.6f}, eng::Color::fromBytes(240, 240, 250), 10);
        for (int i = 0; i < 3; ++i) {
            // Starts them at x 0.4, 1.0 and 1.6.
            auto& m = piece(s, "Monster/Monster_" + std::to_string(i), {0.4f + 0.6f * float(i), 0.84f}, {0.4f, 0.4f},
                            eng::Color::fromBytes(200, 50, 60), 9);
            m.gameObject().add<Walker>();
        }
    });
}
