// The ranking's query (stage descending, then time ascending, ten rows) on services.db with 100,000
// rank documents: it runs on the main thread, so it has to fit well inside a frame (goal: 2 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/services_db.h"

namespace {

void BM_LocalRankingTopTen(benchmark::State& state) {
    std::string error;
    auto db = plat::ServicesDb::open({}, error);
    if (!db) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        char uid[32], time[32];
        std::snprintf(uid, sizeof uid, "u%08d", i);
        std::snprintf(time, sizeof time, "2027-01-01 %02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
        plat::Document d;
        d.add("time", plat::textValue(time))
            .add("uid", plat::textValue(uid))
            .add("names", plat::textValue(uid))
            .add("version", plat::textValue("1.0.0"))
            .add("stage", std::int64_t((i * 7919) % 5000))
            .add("playTime", std::int64_t(i % 600));
        if (!db->writeDocument("rank", uid, d)) {
            state.SkipWithError(db->lastError().c_str());
            return;
        }
    }
    plat::Query q;
    q.collection = "rank";
    q.order("stage", plat::Direction::Descending).order("time").limitTo(10);
    for (auto _ : state) {
        auto rows = db->runQuery(q);
        if (!rows || rows->size() != 10) {
            state.SkipWithError("the query failed");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LocalRankingTopTen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
