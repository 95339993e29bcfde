// What the machine screen costs while it is hidden, as it is nearly all the time, and while it is
// shown, with every machine unlocked and half of them running; and what asking whether a view deep in
// a window is shown costs. A hidden screen must cost little more than keeping its machines' time.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "game/crafting/machine.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/slot.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/tab.h"

namespace {

constexpr int kMachineTab = 5;

struct MachineGame {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f, .seed = 11})};
    Database* db = nullptr;
    Machine* machine = nullptr;

    explicit MachineGame(bool shown) {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        StartGame(app);
        app.step();
        app.step();
        db = Database::Instance();
        machine = SM::Instance()->machine;
        bool run = false;
        for (const auto& info : db->machineInfo) {
            info->lockCount = 100;
            info->auto_ = true;
            // Long runs, so that none finishes (and saves) while the benchmark measures.
            if ((run = !run))
                db->machineListInfo.push_back(std::make_shared<MachineListInfo>(info->id, 5, 100000, 0, true));
        }
        if (shown) app.scenes().find("UI")->findRoot("Menu")->findChild("TabBar")->get<Tab>()->TabClick(kMachineTab);
        for (int i = 0; i < 60; ++i) app.step();
    }
};

void BM_GameFrameMachines(benchmark::State& state) {
    MachineGame game(state.range(0) != 0);
    if (game.machine->shown() != (state.range(0) != 0)) state.SkipWithError("machine screen not as asked");
    for (auto _ : state) game.app.step();
    state.counters["running"] = double(game.db->machineListInfo.size());
}
BENCHMARK(BM_GameFrameMachines)->ArgName("shown")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One view eight levels under its window's canvas, asked every frame: a walk up to the root against
// the chain that remembers the canvases on the way.
void BM_ShownOnScreen(benchmark::State& state) {
    eng::App app{eng::App::headless({})};
    eng::GameObject* o = &app.scene().spawn("root");
    o->add<eng::Canvas>();
    for (int depth = 0; depth < 8; ++depth) {
        o = &o->addChild("level");
        if (depth == 3) o->add<eng::Canvas>();
    }
    eng::CanvasChain chain;
    const bool remembered = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(remembered ? ShownOnScreen(*o, chain) : ShownOnScreen(*o));
}
BENCHMARK(BM_ShownOnScreen)->ArgName("chain")->Arg(0)->Arg(1);

}  // namespace
