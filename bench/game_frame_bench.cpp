#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "game/battle/map_manager.h"
#include "game/battle/monster_status.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/scenes/game_scenes.h"

// One frame of the running game as a phone would play it: both scenes, all ten monsters on and in
// range, every projectile of the pool in flight, hits with their numbers and effects, and the save
// the experience check makes every frame below level 100 (with a record that changed, so it writes).
namespace {

struct RunningGame {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f, .seed = 3})};
    Database* db = nullptr;
    eng::GameObject* monsters = nullptr;
    eng::GameObject* bullets = nullptr;

    RunningGame() {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        StartGame(app);
        app.step();
        db = Database::Instance();
        monsters = app.scenes().find("Map")->findRoot("Monsters");
        bullets = MapManager::Instance()->bullets();
        for (int i = 0; i < 120; ++i) frame();  // into the steady state of popups and effects
    }

    // Keeps the fight going forever: monsters back on their marks with endless hit points, the pool
    // full, the character alive, the record changed.
    void keepFighting() {
        for (std::size_t i = 0; i < monsters->childCount(); ++i) {
            eng::GameObject& m = *monsters->child(i);
            m.setPosition({0.5f + 0.1f * float(i), 0.84f});
            m.get<MonsterStatus>()->hp = 1000000000;
        }
        for (std::size_t i = 0; i < bullets->childCount(); ++i) {
            eng::GameObject& b = *bullets->child(i);
            if (b.activeSelf()) continue;
            b.setPosition({-0.6f + 0.035f * float(i), 0.83f});
            b.setActive(true);
        }
        db->stat_Hp = 10;
        db->stat_Exp = db->stat_Exp == 0 ? 1 : 0;
    }
    void frame() {
        keepFighting();
        app.step();
    }
};

void BM_GameFrame(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) game.frame();
    state.counters["components"] = double(game.app.liveComponentCount());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_StatusRecalculate(benchmark::State& state) {
    RunningGame game;
    Status& status = *Status::Instance();
    if (state.range(0)) {
        // A long-played character: every equipment slot filled.
        for (int kind = 0; kind < 10; ++kind)
            game.db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1000000 + kind * 10000 + 1, 1));
    }
    for (auto _ : state) {
        status.Recalculate(*game.db);
        benchmark::DoNotOptimize(status.stat_Attack);
    }
}
BENCHMARK(BM_StatusRecalculate)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
