/*
 * Drives the render service through whole app frames and reads what came out, either the names
 * that layers pushed into drawn or the headless renderer's counters. Layers run inside app.step,
 * so the tests register them first, then step, then compare. Swapping the renderer, the service or
 * the scenes between steps shows what the next frame picks up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"

namespace {

class RenderLayers : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    // Bound once when the fixture is built and never rebound. After setService, ask the app for
    // the service again, as ReplacedServiceNoLongerRenders does.
    eng::RenderService& rs = app.service<eng::RenderService>();
    std::vector<std::string> drawn;
    eng::RenderService::LayerId add(int order, std::string name) {
        return rs.addLayer(order, [this, name](eng::Renderer&) { drawn.push_back(name); });
    }
};

TEST_F(RenderLayers, LowerOrderFirstEqualOrdersInAddOrder) {
    add(10, "ui-b");
    add(-5, "backdrop");
    add(10, "ui-c");
    add(1, "ui-a");
    app.step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"backdrop", "ui-a", "ui-b", "ui-c"}));
    EXPECT_EQ(rs.renderer().framesDrawn(), 1);
}

TEST_F(RenderLayers, ALayerMayRemoveItselfOrAnotherWhileDrawing) {
    eng::RenderService::LayerId later = 0, self = 0;
    // The ids are captured by reference because they are known only once addLayer has returned;
    // the callback first runs in app.step, when both are set.
    self = rs.addLayer(1, [&](eng::Renderer&) {
        drawn.push_back("once");
        rs.removeLayer(self);
        rs.removeLayer(later);
    });
    later = add(2, "never");
    add(3, "always");
    app.step();
    app.step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"once", "always", "always"}));
}

TEST_F(RenderLayers, NullRendererRestoresHeadlessAndBumpsGeneration) {
    const int g = rs.generation();
    rs.setRenderer(std::make_unique<eng::HeadlessRenderer>());
    rs.setRenderer(nullptr);
    // Each call counts as a change, the null one included.
    EXPECT_EQ(rs.generation(), g + 2);
    EXPECT_NE(dynamic_cast<eng::HeadlessRenderer*>(&rs.renderer()), nullptr);
    app.step();
    EXPECT_EQ(rs.renderer().framesDrawn(), 1);
}

TEST_F(RenderLayers, ReplacedServiceNoLongerRenders) {
    add(1, "old");
    app.setService(std::make_shared<eng::RenderService>(app));
    app.step();  // the old service is gone: its hook must not touch it
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(app.service<eng::RenderService>().renderer().framesDrawn(), 1);
}

// The world layer collects from every loaded scene, the keep-alive one included.
TEST_F(RenderLayers, WorldSpritesOfAllScenesDrawInLayerZero) {
    auto& headless = dynamic_cast<eng::HeadlessRenderer&>(rs.renderer());
    auto square = [](eng::GameObject& o) {
        auto& sp = o.add<eng::Sprite>();
        sp.setSolid(true);
        sp.setSize({0.1f, 0.1f});
    };
    // The builders hold square by reference, so the scenes have to be loaded before this test body
    // ends.
    app.scenes().registerBuilder("UI", [&](eng::Scene& s) { square(s.spawn("ui")); });
    app.scenes().registerBuilder("Map", [&](eng::Scene& s) {
        for (int i = 0; i < 3; ++i) square(s.spawn("m"));
    });
    app.scenes().load("UI");
    app.scenes().load("Map", eng::LoadMode::Additive);
    auto& keep = app.scene().spawn("keep");
    square(keep);
    keep.setKeepAlive();
    app.step();
    // One sprite from UI, three from Map and the kept one make 5; unloading Map takes its three
    // away and leaves 2.
    EXPECT_EQ(headless.drawCallsThisFrame(), 5);
    app.scenes().unload("Map");
    app.step();
    EXPECT_EQ(headless.drawCallsThisFrame(), 2);
}

}  // namespace
