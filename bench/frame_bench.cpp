#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/world_text.h"

namespace {

class Drift final : public eng::Component {
public:
    void update() override {
        auto& o = gameObject();
        eng::Vec2 p = o.localPosition();
        p.x -= time().deltaTime;
        if (p.x < -2.0f) p.x = 2.0f;
        o.setLocalPosition(p);
    }
};

// One frame of a scene of 1,000 objects, each with a component updated every frame.
void BM_FrameThousandUpdatingObjects(benchmark::State& state) {
    eng::App app;
    for (int i = 0; i < 1000; ++i) app.scene().spawn("o").add<Drift>();
    app.step();  // starts run once, outside the measurement
    for (auto _ : state) app.step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandUpdatingObjects);

// The same with 1,000 sprites collected, sorted and drawn through the headless renderer each frame.
void BM_FrameThousandSpritesHeadless(benchmark::State& state) {
    eng::App app;
    app.service<eng::RenderService>();
    for (int i = 0; i < 1000; ++i) {
        auto& o = app.scene().spawn("s");
        o.setLocalPosition({float(i % 36) * 0.1f - 1.8f, float(i / 36) * 0.1f});
        auto& sp = o.add<eng::Sprite>();
        sp.setSolid(true);
        sp.setSize({0.1f, 0.1f});
        sp.setSortingOrder(i % 7);  // several orders, so the sort has work to do
        o.add<Drift>();
    }
    app.step();
    for (auto _ : state) app.step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandSpritesHeadless);

// A stage's world as a fight draws it: a backdrop, ten monsters, a pool of 60 shots of which a few
// are switched on and off every frame, and damage numbers that appear, fade and go, mostly the same
// few numbers. The frame does nothing but draw, so the world layer is all it costs.
struct StageWorld {
    eng::App app;
    eng::GameObject* shots = nullptr;
    eng::GameObject* popups = nullptr;
    int frame = 0;

    StageWorld() {
        app.service<eng::RenderService>();
        auto& backdrop = app.scene().spawn("Backdrop");
        for (int i = 0; i < 12; ++i) solid(backdrop.addChild("tile"), -10);
        auto& monsters = app.scene().spawn("Monsters");
        for (int i = 0; i < 10; ++i) {
            auto& m = monsters.addChild("monster");
            solid(m, 1);
            solid(m.addChild("shadow"), 0);
        }
        shots = &app.scene().spawn("Shots");
        for (int i = 0; i < 60; ++i) solid(shots->addChild("shot"), 2).gameObject().setActive(i % 2 == 0);
        popups = &app.scene().spawn("Popups");
        app.step();
    }
    static eng::Sprite& solid(eng::GameObject& o, int order) {
        auto& sp = o.add<eng::Sprite>();
        sp.setSolid(true);
        sp.setSize({0.1f, 0.1f});
        sp.setSortingOrder(order);
        return sp;
    }
    void step() {
        ++frame;
        for (int k = 0; k < 4; ++k) {
            eng::GameObject& shot = *shots->child(std::size_t((frame * 7 + k * 13) % 60));
            shot.setActive(!shot.activeSelf());
        }
        if (frame % 3 == 0) {
            auto& o = popups->addChild("popup");
            auto& t = o.add<eng::WorldText>();
            t.setText(std::to_string(100 + frame % 5));
            t.setOutlineColor(eng::Color::black());
            t.setSortingOrder(10 + frame % 100);
        }
        if (popups->childCount() > 20) popups->child(0)->destroy();
        app.step();
    }
};

void BM_WorldLayer(benchmark::State& state) {
    StageWorld world;
    for (int i = 0; i < 120; ++i) world.step();
    for (auto _ : state) world.step();
}
BENCHMARK(BM_WorldLayer)->Unit(benchmark::kMicrosecond);

// The draw order alone after each frame's changes, found by a walk of the trees (0) or kept between
// frames (1).
void BM_WorldLayerDrawOrder(benchmark::State& state) {
    StageWorld world;
    // The render service's own list stays out of it: a drawable is placed by one list at a time.
    world.app.service<eng::RenderService>().setDrawing(false);
    for (int i = 0; i < 120; ++i) world.step();
    eng::WorldDrawList list;
    std::vector<eng::WorldDrawable*> out;
    for (auto _ : state) {
        state.PauseTiming();
        world.step();
        state.ResumeTiming();
        if (state.range(0)) list.collect(world.app, out);
        else eng::collectWorldDrawables(world.app, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WorldLayerDrawOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
