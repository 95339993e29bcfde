#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/data/save_cipher.h"
#include "game/items/item.h"
#include "platform/analytics/recording_analytics.h"
#include "tests/support/signed_in.h"

namespace data_test {

// Fixed key material for tests, so stored texts can be built and read here. Not the game's.
inline SaveCipher testCipher() {
    return SaveCipher("0f1e2d3c4b5a69788796a5b4c3d2e1f0", {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18});
}

// An item row with every bonus 0.
inline ItemTable itemRow(int id, int tier = 1) { return ItemTable::Of({.id = id, .tier = tier}); }

inline std::vector<ItemTable> testRows() {
    return {itemRow(2000000), itemRow(1000001), itemRow(1010000), itemRow(1050000),
            itemRow(3000000), itemRow(3000003), itemRow(3000004)};
}

// Collects log lines so tests can count what the player's support log would show.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        eng::log::setSink([this](eng::log::Level l, std::string_view cat, std::string_view msg) {
            lines.push_back(std::string(l == eng::log::Level::Error  ? "error "
                                        : l == eng::log::Level::Warn ? "warn "
                                                                     : "info ") +
                            std::string(cat) + ": " + std::string(msg));
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    int count(std::string_view prefix) const {
        int n = 0;
        for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

// The interface scene's data object (Item, then Database) over a memory store, with the player signed
// in and analytics recorded. start() builds the scene as the game does; restart() builds it again
// over the same store, which is what the next launch of the game sees.
class DataScene : public ::testing::Test {
protected:
    LogCapture logs;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    std::vector<ItemTable> rows = testRows();
    Database* db = nullptr;
    Item* item = nullptr;
    std::shared_ptr<plat::RecordingAnalytics> analytics;
    bool installStore = true;

    void SetUp() override {
        if (installStore) app.setService<eng::KeyValueStore>(store);
        analytics = test_support::signInBeforeScenes(app);
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            auto& o = s.spawn("Database");
            item = &o.add<Item>(rows);
            db = &o.add<Database>(testCipher());
        });
    }
    void start() {
        app.scenes().load("UI");
        app.step();
    }
    void restart() { start(); }
};

}  // namespace data_test
