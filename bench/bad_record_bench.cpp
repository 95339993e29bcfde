#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/app.h"
#include "engine/store/memory_store.h"
#include "game/data/save_cipher.h"
#include "game/scenes/game_scenes.h"

// From the start of the game to the end of its first frame, with a bad record under "data". The
// goal is well under a second for each: a bad record must never stall the start (a slot level of
// 2147483647 once meant one slot view per level). The sane record is the yardstick.
namespace {

std::string stackList(int n, int quantity) {
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(3000000 + i) + R"(,"quantity":)" +
             std::to_string(quantity) + "}";
    return s + "]";
}

std::string recordOf(int which) {
    switch (which) {
        case 0: return R"({"stat_Lv":12,"stage":30,"stageMax":30,"slot":5,"stack":5})";
        case 1: return R"({"stat_Lv":12,"stage":30,"stageMax":30,"slot":2147483647})";
        case 2: return R"({"stat_Lv":12,"stage":30,"stageMax":30,"stack":2147483647})";
        case 3: return R"({"stat_Lv":12,"stage":30,"stageMax":30,"itemInfo":)" + stackList(100000, -1) + "}";
        case 4:
            return R"({"stat_Lv":"12","stage":30.5,"stageMax":[30],"cash":{},"itemInfo":)" +
                   stackList(100000, 0).replace(0, 1, "[\"x\",") + "}";
        default: return "{}";
    }
}

void BM_FirstFrameOfABadRecord(benchmark::State& state) {
    const std::string stored = SaveCipher::FromBuildSettings().EncryptString(recordOf(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_shared<eng::MemoryStore>();
        store->setString("data", stored);
        store->save();
        std::optional<eng::App> app;
        app.emplace(eng::App::headless({.frameSeconds = 1.0f / 60.0f}));
        app->setService<eng::KeyValueStore>(store);
        state.ResumeTiming();

        StartGame(*app);
        app->step();

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0   ? "sane record"
                   : state.range(0) == 1 ? "slot 2147483647"
                   : state.range(0) == 2 ? "stack 2147483647"
                   : state.range(0) == 3 ? "100000 negative stacks"
                                         : "wrong-typed members, 100000 empty stacks");
}
BENCHMARK(BM_FirstFrameOfABadRecord)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
