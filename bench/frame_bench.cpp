#include <benchmark/benchmark.h>

#include "engine/core/app.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"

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

}  // namespace
