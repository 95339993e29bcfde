#include "game/scenes/game_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/store/key_value_store.h"
#include "game/battle/map_manager.h"
#include "game/data/database.h"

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

}  // namespace
