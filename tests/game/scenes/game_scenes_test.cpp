#include "game/scenes/game_scenes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "game/battle/map_manager.h"
#include "game/data/database.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"
#include "platform/analytics/json_lines_analytics.h"

namespace {

namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vellum-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(StartUp, OpensTheSettingsFileAndLoadsTheInterfaceWithTheStageOnTop) {
    {
        eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f, .dataDir = dir}));
        std::string error;
        ASSERT_TRUE(StartGame(app, &error)) << error;
        app.step();
        auto loaded = app.scenes().loaded();
        ASSERT_EQ(loaded.size(), 3u);
        EXPECT_EQ(loaded[1]->name(), "UI");
        EXPECT_EQ(loaded[2]->name(), "Map");
        EXPECT_EQ(app.scene().name(), "Map");
        ASSERT_NE(MapManager::Instance(), nullptr);
        Database::Instance()->stage = 12;
        ASSERT_TRUE(Database::Instance()->Save());
    }
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
    eng::App again(eng::App::headless({.frameSeconds = 1.0f / 64.0f, .dataDir = dir}));
    ASSERT_TRUE(StartGame(again));
    EXPECT_EQ(Database::Instance()->stage, 12);
}

TEST_F(StartUp, AStoreThatCannotOpenStopsTheStartInsteadOfPlayingUnsaved) {
    std::ofstream(dir / "settings.db") << "not a database, and it must stay as it is";
    eng::App app(eng::App::headless({.dataDir = dir}));
    std::string error;
    EXPECT_FALSE(StartGame(app, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(app.findService<eng::KeyValueStore>(), nullptr);
    EXPECT_EQ(app.scenes().find("UI"), nullptr);
    std::ifstream in(dir / "settings.db");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "not a database, and it must stay as it is");
}

TEST_F(StartUp, KeepsAnalyticsInTheDataFolder) {
    eng::App app(eng::App::headless({.dataDir = dir}));
    ASSERT_TRUE(StartGame(app));
    auto* file = dynamic_cast<plat::JsonLinesAnalytics*>(app.findService<plat::Analytics>());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path(), dir / "analytics.jsonl");
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Whatever ends the run, the way out saves what the last frames changed and writes out the events
// held back. The analytics clock stands still here, so the second line is certainly still held.
TEST_F(StartUp, LeavingSavesTheRecordAndWritesTheHeldEvents) {
    {
        eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f, .dataDir = dir}));
        const auto frozen = std::chrono::steady_clock::now();
        auto analytics =
            std::make_shared<plat::JsonLinesAnalytics>(dir / "analytics.jsonl", [frozen] { return frozen; });
        app.setService<plat::Analytics>(analytics);
        auto& online = app.scenes().keepAlive().spawn("GameManager");
        auto& log = online.add<Firebase_Log>();
        auto& manager = online.add<GameManager>();
        manager.firebase_Log = log.handleAs<Firebase_Log>();
        manager.uid = "player-1";
        app.step();  // signed in: the logger is on before the interface scene exists
        ASSERT_TRUE(StartGame(app));
        app.step();
        ASSERT_EQ(linesOf(dir / "analytics.jsonl").size(), 1u);  // the sign-in event, written at once

        log.Prestige(1);
        Database::Instance()->prestigeCount = 1;  // changed, not yet saved
        app.step();
        Database::Instance()->cash = 77;
        ASSERT_EQ(analytics->heldLines(), 1u);
        LeaveGame(app);
        EXPECT_EQ(analytics->heldLines(), 0u);
        const auto lines = linesOf(dir / "analytics.jsonl");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[1].find(R"("event":"prestige")"), std::string::npos) << lines[1];
    }
    // Ending the app saves nothing of its own: what the next start reads is what leaving wrote.
    eng::App again(eng::App::headless({.dataDir = dir}));
    ASSERT_TRUE(StartGame(again));
    EXPECT_EQ(Database::Instance()->cash, 77);
    EXPECT_EQ(Database::Instance()->prestigeCount, 1);
}

// With no data folder named by the environment the start stops, rather than keep the saved game
// in whatever folder the program was started from.
TEST_F(StartUp, NoDataFolderStopsTheStartAndSaysWhatToSet) {
    struct Unset {
        std::vector<std::pair<const char*, std::optional<std::string>>> saved;
        Unset() {
            for (const char* name : {"VELLUMCAIRN_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
                const char* v = std::getenv(name);
                saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
                ::unsetenv(name);
            }
        }
        ~Unset() {
            for (auto& [name, v] : saved) v ? (void)::setenv(name, v->c_str(), 1) : (void)::unsetenv(name);
        }
    } unset;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);  // where a fallback to the current folder would put its file
    eng::App app(eng::App::headless({}));
    std::string error;
    EXPECT_FALSE(StartGame(app, &error));
    fs::current_path(cwd);
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    EXPECT_EQ(app.findService<eng::KeyValueStore>(), nullptr);
    EXPECT_EQ(app.scenes().find("UI"), nullptr);
    EXPECT_TRUE(fs::is_empty(dir)) << "nothing may be written to the current folder";
}

}  // namespace
