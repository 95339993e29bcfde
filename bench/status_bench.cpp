/*
 * Times one recalculation of the character's status from the saved record. A headless scene
 * supplies the item table, the database and the status component; for the long-played case the
 * constructor then adds equipment, cards and book entries to the database. Both benchmarks build
 * their world first and afterwards call Recalculate on unchanged data, so each pass does the same
 * work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/app.h"
#include "engine/store/memory_store.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/items/item.h"

// Status recomputes every frame before anything else, so its cost is paid in every frame: one run
// over a new game, and over a long-played record (ten items equipped, every card owned, a full
// item book), which is the most it ever walks.
namespace {

// One item row with the same percentage in each of its ten bonus fields, so an equipped item
// contributes to many stats at once.
ItemTable row(int id, int per) {
    return ItemTable::Of({.id = id,
                          .tier = 1,
                          .attackPer = per,
                          .defensePer = per,
                          .hitRatePer = per,
                          .hpMaxPer = per,
                          .mpMaxPer = per,
                          .critDamagePer = per,
                          .damagePer = per,
                          .normalMonsterDamagePer = per,
                          .bossMonsterDamagePer = per,
                          .ignoreDefPer = per});
}

struct StatusWorld {
    eng::App app{eng::App::headless({})};
    // The card rows and their index are members, not locals of the constructor, so they are still
    // in place when the timed runs use the cards built from them.
    std::vector<CardTable> cards;
    CardRowIndex cardIndex;
    Database* db = nullptr;
    Status* status = nullptr;

    explicit StatusWorld(bool large) {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            std::vector<ItemTable> rows;
            // Ids go up in steps of 10000, from 1000000 to 1090000. The equipment added below uses
            // the same ten ids, so each equipped item finds its row.
            for (int i = 0; i < 10; ++i) rows.push_back(row(1000000 + i * 10000, 5));
            auto& o = s.spawn("Database");
            o.add<Item>(rows);
            db = &o.add<Database>(SaveCipher("bench-password-0123456789abcdef", {1, 2, 3, 4, 5, 6, 7, 8}));
            status = &s.spawn("Status").add<Status>();
        });
        app.scenes().load("UI");
        // A new game stops here, with no equipment, cards or book entries added to the database.
        if (!large) return;
        // Room for the 200 rows up front, so the vector does not reallocate while it grows. The
        // index is filled in a separate loop after the last push_back, so no row moves once it has
        // been added there.
        cards.reserve(200);
        for (int i = 0; i < 200; ++i)
            cards.push_back(CardTable::Of({.id = 4000000 + i,
                                           .tier = 1,
                                           .lv = 5,
                                           .attackPer = 1,
                                           .defensePer = 1,
                                           .hitRatePer = 1,
                                           .hpMaxPer = 1,
                                           .mpMaxPer = 1,
                                           .critDamagePer = 1,
                                           .damagePer = 1,
                                           .skillDamagePer = 1,
                                           .normalMonsterDamagePer = 1,
                                           .bossMonsterDamagePer = 1,
                                           .ignoreDefPer = 1,
                                           .exp = 1,
                                           .drop = 1,
                                           .slowResist = 1,
                                           .stageForce_1 = 1,
                                           .stageJump = 1,
                                           .stagePer = 1,
                                           .doubleChance = 1,
                                           .potionTime = 1,
                                           .skillChance = 1}));
        for (const auto& c : cards) cardIndex.add(c);
        for (int i = 0; i < 10; ++i) db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1000000 + i * 10000, 1));
        // Each card is owned at the level its row names, 5, and is given the index so that it can
        // be matched to that row.
        for (const auto& c : cards) db->cardInfo.push_back(std::make_shared<CardInfo>(c.id, c.lv, cardIndex));
        for (int i = 0; i < 300; ++i) db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(1000000 + i, 100));
        db->stage = 6413;
    }
};

void BM_StatusNewGame(benchmark::State& state) {
    StatusWorld w(false);
    for (auto _ : state) {
        // The database is not changed between passes, so the time does not drift with the data.
        // Handing one result to DoNotOptimize keeps the compiler from treating the stat as unused.
        w.status->Recalculate(*w.db);
        benchmark::DoNotOptimize(w.status->stat_Attack);
    }
}
BENCHMARK(BM_StatusNewGame);

void BM_StatusLongPlayed(benchmark::State& state) {
    StatusWorld w(true);
    for (auto _ : state) {
        w.status->Recalculate(*w.db);
        benchmark::DoNotOptimize(w.status->stat_Attack);
    }
}
BENCHMARK(BM_StatusLongPlayed);

}  // namespace
