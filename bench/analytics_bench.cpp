#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/json_lines_analytics.h"

// An event is reported inside a frame (a level-up, a purchase) and the file is written at most once a
// second, so a frame pays for building the event's line, and now and then for one write. These
// measure a spend event (the longest the game sends) as a frame pays for it, and the write of a
// second's worth of lines.
namespace {

using plat::AnalyticsParam;

const std::vector<AnalyticsParam> kSpend = {AnalyticsParam::text("time", "05/31/2020 21:34:56"),
                                            AnalyticsParam::integer("playtime", 1234),
                                            AnalyticsParam::text("virtual_currency_name", "cash"),
                                            AnalyticsParam::integer("before", 1000),
                                            AnalyticsParam::integer("after", 50),
                                            AnalyticsParam::integer("value", 950),
                                            AnalyticsParam::text("item_name", "card"),
                                            AnalyticsParam::text("where", "card")};

std::filesystem::path benchFile() { return std::filesystem::temp_directory_path() / "vellum-analytics-bench.jsonl"; }

// One event and the frame's check, with the clock standing still (no write falls in the loop).
void BM_AnalyticsEventInAFrame(benchmark::State& state) {
    const auto now = std::chrono::steady_clock::now();
    plat::JsonLinesAnalytics sink(benchFile(), [now] { return now; });
    sink.setUserId("bench-user-0123456789");
    sink.logEvent("spend_virtual_currency", kSpend);
    sink.update();  // the first write, out of the loop
    for (auto _ : state) {
        sink.logEvent("spend_virtual_currency", kSpend);
        sink.update();
        if (sink.heldLines() > 10000) {
            state.PauseTiming();
            sink.flush();
            state.ResumeTiming();
        }
    }
    sink.flush();
    std::filesystem::remove(benchFile());
}
BENCHMARK(BM_AnalyticsEventInAFrame);

// The write of 60 held lines: a second of a game that reports in every frame.
void BM_AnalyticsWriteOfASecond(benchmark::State& state) {
    auto now = std::chrono::steady_clock::now();
    plat::JsonLinesAnalytics sink(benchFile(), [&now] { return now; });
    sink.setUserId("bench-user-0123456789");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) sink.logEvent("spend_virtual_currency", kSpend);
        now += std::chrono::seconds(1);
        state.ResumeTiming();
        sink.update();
    }
    std::filesystem::remove(benchFile());
}
BENCHMARK(BM_AnalyticsWriteOfASecond);

}  // namespace
