// The stored text under "data", as any program or a damaged file may leave it, through the real
// load of the player state: decipher, read, fit into the ranges, set aside what cannot be used,
// then the new game or the save that follows. After it the state must be in range, and anything
// set aside must be the stored text exactly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/data/record_limits.h"
#include "game/items/item.h"
#include "tests/fuzz/fuzz_key.h"

namespace {

ItemTable row(int id) { return ItemTable::Of({.id = id, .tier = 1}); }

struct World {
    eng::App app{eng::App::headless({})};
    std::shared_ptr<eng::MemoryStore> store;
    Database* db = nullptr;
    Item* item = nullptr;

    World() {
        eng::log::setSink([](eng::log::Level, std::string_view, std::string_view) {});
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            auto& o = s.spawn("Database");
            item = &o.add<Item>(std::vector<ItemTable>{row(2000000), row(3000000), row(1000001)});
            db = &o.add<Database>(fuzz::cipher());
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World w;
    const std::string text(reinterpret_cast<const char*>(data), size);
    w.store = std::make_shared<eng::MemoryStore>();
    w.store->setString("data", text);
    w.store->save();
    w.app.setService<eng::KeyValueStore>(w.store);
    w.app.scenes().load("UI");
    w.app.step();  // the frame also frees the scene of the input before

    SaveData now;
    static_cast<PlayerState&>(now) = static_cast<const PlayerState&>(*w.db);
    now.itemInfo = w.item->itemInfo;
    if (!FitRecordToLimits(now).empty()) __builtin_trap();  // the loaded state left its ranges
    if (!w.db->unreadableKey().empty() && w.store->getString(w.db->unreadableKey()) != text) __builtin_trap();
    if (!text.empty() && !w.db->loaded() && w.db->unreadableKey().empty()) __builtin_trap();  // lost unseen
    return 0;
}
