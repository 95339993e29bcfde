// The advertisement buttons and the ranking rows are views rebuilt every frame. With both cool-downs
// running (labels counting, records read back every frame) and the ranking open on ten rows, a frame
// of the interface must cost about what BM_InterfaceFrame (hud_bench.cpp) does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/data/date_text.h"
#include "game/progression/rank.h"
#include "game/scenes/ui_scene.h"
#include "game/services/ad_cool_down.h"
#include "game/services/ads_timer.h"
#include "game/services/time_server.h"

namespace {

using namespace std::chrono_literals;

struct BusyInterface {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f})};
    Database* db = nullptr;
    BusyInterface(bool rankingOpen) {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        app.service<eng::Localization>().setLanguage("en");
        app.scenes().registerBuilder("UI", [](eng::Scene& s) { BuildUiScene(s); });
        app.scenes().load("UI");
        app.step();
        db = Database::Instance();
        const UtcTime now = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 12h;
        app.find<TimeServer>()->SetServerTime(now);
        db->ad_Time = {std::make_shared<AdInfo>(0, FormatDateText(now - 1min)),
                       std::make_shared<AdInfo>(1, FormatDateText(now - 2min))};
        for (int i = 0; i < 10; ++i)
            db->rankInfo.push_back(std::make_shared<RankInfo>("player name " + std::to_string(i), 900 - i));
        db->rankCheck = true;  // shows the stored list without a refresh
        if (rankingOpen) app.scenes().find("UI")->findRoot("Rank")->get<Rank>()->Open();
        app.step();
    }
};

void BM_InterfaceFrameAdsCooling(benchmark::State& state) {
    BusyInterface ui(false);
    int i = 0;
    for (auto _ : state) {
        ui.db->cash = (++i * 37) % 99999;
        ui.app.step();
    }
}
BENCHMARK(BM_InterfaceFrameAdsCooling);

void BM_InterfaceFrameRankingOpen(benchmark::State& state) {
    BusyInterface ui(true);
    int i = 0;
    for (auto _ : state) {
        ui.db->cash = (++i * 37) % 99999;
        ui.app.step();
    }
}
BENCHMARK(BM_InterfaceFrameRankingOpen);

// What the advertisement views add to a frame: five cool-down checks (Ads for slots 0 and 1, the
// three buttons) over two running records, and three labels' texts.
void BM_AdCoolDownChecksOfAFrame(benchmark::State& state) {
    BusyInterface ui(false);
    const UtcTime now = ui.app.find<TimeServer>()->ServerTime();
    for (auto _ : state) {
        for (int slot : {0, 1, 0, 1, 2}) benchmark::DoNotOptimize(RefreshAdCoolDown(*ui.db, slot, 30, now));
        for (double left : {540.0, 1680.0, 0.0}) benchmark::DoNotOptimize(Ads_Timer::RemainingText(left));
    }
}
BENCHMARK(BM_AdCoolDownChecksOfAFrame);

}  // namespace
