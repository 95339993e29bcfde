// The saved record is rewritten and saved every frame early in a game, so a durable write of a
// record this size has to fit comfortably inside one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

void BM_SqliteStoreSaveRecord(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "vellum-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        std::string error;
        auto store = eng::SqliteStore::open(fs::path(dir) / "settings.db", error);
        if (!store) {
            state.SkipWithError(error.c_str());
        } else {
            std::string record(40 * 1024, 'r');
            std::size_t i = 0;
            for (auto _ : state) {
                // A different record each time, as the game's would be, so no write is skipped.
                record[i++ % record.size()] ^= 1;
                record.replace(0, 8, std::to_string(100000000 + i).substr(1));
                store->setString("data", record);
                if (!store->save()) {
                    state.SkipWithError(store->lastError().c_str());
                    break;
                }
            }
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                    static_cast<std::int64_t>(record.size()));
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SqliteStoreSaveRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
