/*
 * Times saving and loading the game record against an in-memory store, so no disk cost is
 * included. A small world builds a headless app whose scene holds the item list and the database,
 * optionally fills them with a long-played record, and saves once before the timing starts. The
 * whole save is measured with and without a change, then loading, then the JSON writing and the
 * enciphering on their own.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/items/item.h"

// Database::Save runs every frame below level 100, so its cost is paid inside a frame: these
// measure one save of a fresh game and of a record as large as a long-played one, both when the
// record changed (serialise, encipher, write) and when it did not (the write is skipped).
namespace {

ItemTable row(int id) { return ItemTable::Of({.id = id, .tier = 1}); }

struct SaveWorld {
    eng::App app{eng::App::headless({})};
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    Database* db = nullptr;
    Item* item = nullptr;

    // The scene builder sets item and db while the scene loads, so fill() and Save() must come
    // after load(). The closing save leaves a record in the store: the unchanged case has
    // something to match and Load has something to read.
    explicit SaveWorld(bool large) {
        app.setService<eng::KeyValueStore>(store);
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            std::vector<ItemTable> rows;
            // Covers ids 1000000 to 1000199. The items, equipment and book entries that fill()
            // adds lie between 1000000 and 1000149, so each of them has a table row.
            for (int i = 0; i < 200; ++i) rows.push_back(row(1000000 + i));
            rows.push_back(row(2000000));
            auto& o = s.spawn("Database");
            item = &o.add<Item>(std::move(rows));
            db = &o.add<Database>(SaveCipher("bench-password-0123456789abcdef", {1, 2, 3, 4, 5, 6, 7, 8}));
        });
        app.scenes().load("UI");
        if (large) fill();
        db->Save();
    }

    void fill() {
        for (int i = 0; i < 35; ++i) item->ItemPlus(1000000 + i, 1 + i * 13);
        for (int i = 0; i < 10; ++i) db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1000100 + i, 1));
        for (int i = 0; i < 60; ++i)
            db->machineInfo.push_back(std::make_shared<MachineInfo>(i + 1, i % 10, i % 9, i % 2 == 0, i));
        for (int i = 0; i < 60; ++i)
            db->machineListInfo.push_back(std::make_shared<MachineListInfo>(i + 1, i % 5, 30 + i, 2 * i, i % 3 == 0));
        for (int i = 0; i < 50; ++i) {
            auto c = std::make_shared<CardInfo>();
            c->id = 100 + i, c->lv = 1 + i % 5;
            db->cardInfo.push_back(c);
        }
        for (int i = 0; i < 150; ++i) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(1000000 + i, i % 101));
        for (int i = 0; i < 10; ++i)
            db->rankInfo.push_back(
                std::make_shared<RankInfo>("\xEC\x9A\xA9\xEC\x82\xAC player " + std::to_string(i), 9000 - i));
        // Larger than 32 bits can hold, so the record carries a long number as a long-played one
        // would.
        db->stat_Exp = 123456789012LL;
        db->loginTime_Day = "2024-05-01 00:00:00";
        db->loginTime_Hour = "2024-05-01 10:30:00";
    }
};

// The world is built outside the loop, so its setup and first save are not timed. Raising the
// experience before each save keeps the record different from the stored one.
void saveChanged(benchmark::State& state, bool large) {
    SaveWorld w(large);
    for (auto _ : state) {
        ++w.db->stat_Exp;  // the per-frame case: experience moved
        benchmark::DoNotOptimize(w.db->Save());
    }
}

// Nothing touches the record between passes, and the constructor has already saved it, so even the
// first timed call finds it unchanged.
void saveUnchanged(benchmark::State& state, bool large) {
    SaveWorld w(large);
    for (auto _ : state) benchmark::DoNotOptimize(w.db->Save());
}

void BM_SaveNewGameChanged(benchmark::State& s) { saveChanged(s, false); }
void BM_SaveNewGameUnchanged(benchmark::State& s) { saveUnchanged(s, false); }
void BM_SaveLargeChanged(benchmark::State& s) { saveChanged(s, true); }
void BM_SaveLargeUnchanged(benchmark::State& s) { saveUnchanged(s, true); }

// Each pass loads the same stored record again. The bytes counter reports the size of the stored
// text, which puts the time in proportion.
void BM_LoadLarge(benchmark::State& state) {
    SaveWorld w(true);
    for (auto _ : state) {
        w.db->Load();
        benchmark::DoNotOptimize(w.item->itemInfo.data());
    }
    state.counters["bytes"] = double(w.store->getString("data").size());
}

BENCHMARK(BM_SaveNewGameChanged);
BENCHMARK(BM_SaveNewGameUnchanged);
BENCHMARK(BM_SaveLargeChanged);
BENCHMARK(BM_SaveLargeUnchanged);
BENCHMARK(BM_LoadLarge);

}  // namespace

namespace {
// The two halves of a save, to see where its time goes.
void BM_WriteJsonLarge(benchmark::State& state) {
    SaveWorld w(true);
    std::string out;
    for (auto _ : state) {
        WriteSaveJson(*w.db, w.item->itemInfo, out);
        benchmark::DoNotOptimize(out.data());
    }
}
void BM_EncipherLarge(benchmark::State& state) {
    SaveWorld w(true);
    std::string json, out;
    // The JSON is written once, ahead of the loop, so the passes time the cipher alone on the same
    // input.
    WriteSaveJson(*w.db, w.item->itemInfo, json);
    SaveCipher cipher("bench-password-0123456789abcdef", {1, 2, 3, 4, 5, 6, 7, 8});
    for (auto _ : state) {
        cipher.EncryptString(json, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteJsonLarge);
BENCHMARK(BM_EncipherLarge);
}  // namespace
