#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_service.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/game_scenes.h"

// The interface share of a game frame: every shown canvas of both scenes drawn once, as the render
// phase draws them, with the game standing still between draws (so no text changes: the walk, the
// frames and the draw calls are what is left).
namespace {

struct StartedGame {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f, .seed = 3})};
    StartedGame() {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        StartGame(app);
        for (int i = 0; i < 120; ++i) app.step();
    }
};

void BM_DrawAllCanvases(benchmark::State& state) {
    StartedGame game;
    auto& ui = game.app.service<eng::UiSystem>();
    eng::Renderer& renderer = game.app.service<eng::RenderService>().renderer();
    const long long builds = ui.drawPlanBuilds();
    for (auto _ : state) {
        renderer.beginFrame(eng::Color::black());
        ui.drawAll(renderer);
        renderer.endFrame();
    }
    state.counters["canvases"] = double(ui.layerCanvases().size());
    state.counters["rebuilds"] = double(ui.drawPlanBuilds() - builds);
}
BENCHMARK(BM_DrawAllCanvases)->Unit(benchmark::kMicrosecond);

// Game frames as they run: how often a canvas had to read its subtree again per frame.
void BM_GameFrameCanvasRebuilds(benchmark::State& state) {
    StartedGame game;
    auto& ui = game.app.service<eng::UiSystem>();
    const long long builds = ui.drawPlanBuilds();
    long long frames = 0;
    for (auto _ : state) {
        game.app.step();
        ++frames;
    }
    state.counters["rebuilds_per_frame"] = double(ui.drawPlanBuilds() - builds) / double(frames);
}
BENCHMARK(BM_GameFrameCanvasRebuilds)->Unit(benchmark::kMicrosecond);

}  // namespace
