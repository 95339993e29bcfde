// The interface scene runs under every frame of the game: its labels refresh ten times a second and
// its views rebuild their strings, so a frame of it must cost next to nothing next to the stage. A
// burst of deaths and drops asks for dozens of capped sounds in one frame; they must stay cheap too.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/i18n/localization.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/scenes/ui_scene.h"
#include "game/ui/sfx.h"

namespace {

struct InterfaceApp {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f})};
    InterfaceApp() {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        app.service<eng::Localization>().setLanguage("en");
        app.scenes().registerBuilder("UI", [](eng::Scene& s) { BuildUiScene(s); });
        app.scenes().load("UI");
        app.step();
    }
};

void BM_InterfaceFrame(benchmark::State& state) {
    InterfaceApp ui;
    Database* db = Database::Instance();
    int i = 0;
    for (auto _ : state) {
        db->cash = (++i * 37) % 99999;  // the labels really change
        ui.app.step();
    }
}
BENCHMARK(BM_InterfaceFrame);

void BM_CappedSoundBurst(benchmark::State& state) {
    InterfaceApp ui;
    SFX* sfx = SFX::Instance();
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            sfx->Play_Monster_Die();
            sfx->Play_Item();
        }
        ui.app.step();
    }
}
BENCHMARK(BM_CappedSoundBurst);

}  // namespace
