// What one frame of the running game costs as the game grows: more kinds of items in the bag, a
// long-played record, and what it takes to get to the first frame at all. A frame must stay flat in
// the size of the inventory, and a save that finds nothing changed must cost next to nothing while a
// changed one stays close to what the store itself needs to make the bytes durable.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/battle/map_manager.h"
#include "game/battle/monster_status.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/scenes/game_scenes.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder that is removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string dir = (fs::temp_directory_path() / "vellum-bench-XXXXXX").string();
        if (mkdtemp(dir.data())) path = dir;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// The game on a memory store, fighting without end: ten monsters on their marks with endless hit
// points and the character alive. Unlike BM_GameFrame the record is left to the game, so the frame
// saves what the game saves (every frame below level 100, but writing only when something changed).
struct FightingGame {
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f, .seed = 7})};
    Database* db = nullptr;
    eng::GameObject* monsters = nullptr;

    explicit FightingGame(std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>()) {
        app.setService<eng::KeyValueStore>(std::move(store));
        StartGame(app);
        app.step();
        db = Database::Instance();
    }
    void keepFighting() {
        // Found again each frame: a death or a stage change rebuilds the stage scene.
        eng::Scene* map = app.scenes().find("Map");
        monsters = map ? map->findRoot("Monsters") : nullptr;
        for (std::size_t i = 0; monsters && i < monsters->childCount(); ++i) {
            eng::GameObject& m = *monsters->child(i);
            m.setPosition({0.5f + 0.1f * float(i), 0.84f});
            if (auto* status = m.get<MonsterStatus>()) status->hp = 1000000000;
        }
        db->stat_Hp = 10;
    }
    void frame() {
        keepFighting();
        app.step();
    }
    void warmUp() {
        for (int i = 0; i < 120; ++i) frame();
    }
};

// The inventory with `kinds` different ids: the table's own first, then ids without a row, which a
// stored record may hold and the game keeps.
void fillInventory(Item& item, int kinds) {
    item.itemInfo.clear();
    for (int i = 0; i < kinds; ++i) {
        const int id = std::size_t(i) < item.itemDB.size() ? item.itemDB[std::size_t(i)].id : 3900000 + i;
        item.itemInfo.push_back(std::make_shared<ItemInfo>(id, 1 + i % 90));
    }
}

void BM_GameFrameItemKinds(benchmark::State& state) {
    FightingGame game;
    fillInventory(*Item::Instance(), int(state.range(0)));
    game.warmUp();
    for (auto _ : state) game.frame();
    state.counters["kinds"] = double(state.range(0));
}
BENCHMARK(BM_GameFrameItemKinds)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A long-played game: past level 100 (no save every frame), deep stages, a full bag and every
// equipment slot filled, loaded from its saved record as a player's next session would.
void BM_AdvancedGameFrame(benchmark::State& state) {
    auto store = std::make_shared<eng::MemoryStore>();
    {
        FightingGame first(store);
        Database& db = *first.db;
        db.stat_Lv = 120;
        db.stat_Exp = 0;
        db.stage = db.stageMax = 240;
        db.slot = 20;
        db.Cash_Equal(900000);
        Item& item = *Item::Instance();
        fillInventory(item, 35);
        for (int kind = 0; kind < 10; ++kind)
            db.equipmentInfo.push_back(std::make_shared<ItemInfo>(1000000 + kind * 10000 + 1, 1));
        db.Save();
    }
    FightingGame game(store);
    game.warmUp();
    for (auto _ : state) game.frame();
    state.counters["level"] = double(game.db->stat_Lv);
}
BENCHMARK(BM_AdvancedGameFrame)->Unit(benchmark::kMicrosecond);

// From nothing to the end of the first frame of a fresh game on its real settings file: the tables,
// both scenes with all their objects, the first save made durable.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<TempDir>();
        state.ResumeTiming();
        {
            eng::App app{eng::App::headless({.frameSeconds = 1.0f / 60.0f, .seed = 1, .dataDir = dir->path})};
            if (!StartGame(app)) {
                state.SkipWithError("the game did not start");
                break;
            }
            app.step();
            state.PauseTiming();  // tearing the game down is not part of starting it
        }
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- Saves on the real store ----------------------------------------------------------------

// A long-played record on the SQLite settings file, the way the game keeps it.
struct SqliteSaveWorld {
    TempDir dir;
    std::unique_ptr<eng::App> app;
    Database* db = nullptr;

    SqliteSaveWorld() {
        app = std::make_unique<eng::App>(eng::App::headless({.seed = 1, .dataDir = dir.path}));
        StartGame(*app);
        app->step();
        db = Database::Instance();
        fillInventory(*Item::Instance(), 35);
        for (int kind = 0; kind < 10; ++kind)
            db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1000000 + kind * 10000 + 1, 1));
        for (int i = 0; i < 150; ++i) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(1000000 + i, i % 101));
        db->Save();
    }
    ~SqliteSaveWorld() { app.reset(); }
};

void BM_SaveUnchangedOnSqlite(benchmark::State& state) {
    SqliteSaveWorld w;
    for (auto _ : state) benchmark::DoNotOptimize(w.db->Save());
}
BENCHMARK(BM_SaveUnchangedOnSqlite);

void BM_SaveChangedOnSqlite(benchmark::State& state) {
    SqliteSaveWorld w;
    for (auto _ : state) {
        ++w.db->stat_Exp;
        benchmark::DoNotOptimize(w.db->Save());
    }
    state.counters["bytes"] = double(w.app->findService<eng::KeyValueStore>()->getString(Database::kDataKey).size());
}
BENCHMARK(BM_SaveChangedOnSqlite)->Unit(benchmark::kMicrosecond);

// The floor under a changed save: the same bytes upserted into a bare SQLite file with the same
// journal and the same durability (WAL, synchronous=FULL), one transaction per write.
void BM_BareSqliteUpsertOfARecord(benchmark::State& state) {
    std::string bytes;
    {
        SqliteSaveWorld w;
        bytes = w.app->findService<eng::KeyValueStore>()->getString(Database::kDataKey);
    }
    TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open((dir.path / "bare.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER, value BLOB)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries (key, kind, value) VALUES ('data', 2, ?1) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        bytes[i++ % bytes.size()] ^= 1;  // a different record each time, as a changed save writes
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_blob(upsert, 1, bytes.data(), int(bytes.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    state.counters["bytes"] = double(bytes.size());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsertOfARecord)->Unit(benchmark::kMicrosecond);

}  // namespace
