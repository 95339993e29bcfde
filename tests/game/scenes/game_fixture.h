#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "game/battle/map_manager.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/game_summary.h"
#include "game/scenes/save_counter.h"
#include "game/ui/fade.h"
#include "platform/analytics/recording_analytics.h"
#include "tests/support/signed_in.h"

namespace game_test {

// The whole game, headless: "UI" with "Map" on top, over a memory store whose saves are counted,
// entered signed in (unless `signedIn` is cleared) with analytics recorded.
// Frames of 1/64 s keep game time exact in float. relaunch() ends the game and starts it again over
// the same store, which is what the next start of the game on this device sees.
class GameRun : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;
    std::uint32_t seed = 7;
    std::shared_ptr<eng::MemoryStore> memory = std::make_shared<eng::MemoryStore>();
    std::shared_ptr<SaveCounter> counter;
    std::optional<eng::App> app_;
    bool signedIn = true;
    std::shared_ptr<plat::RecordingAnalytics> analytics;

    eng::App& app() { return *app_; }

    // Builds both scenes; their start-up runs in the first step, so a test may change the record
    // between this and its first step.
    void startGame() {
        app_.reset();
        app_.emplace(eng::App::headless({.frameSeconds = kFrame, .seed = seed}));
        counter = std::make_shared<SaveCounter>(memory);
        app().setService<eng::KeyValueStore>(counter);
        if (signedIn) {
            analytics = test_support::signInBeforeScenes(app());
        } else {
            analytics = std::make_shared<plat::RecordingAnalytics>();
            app().setService<plat::Analytics>(analytics);
        }
        ASSERT_TRUE(StartGame(app()));
    }
    void relaunch() { startGame(); }

    Database& db() { return *Database::Instance(); }
    MapManager* map() { return MapManager::Instance(); }
    Player* player() { return map() ? map()->player : nullptr; }
    Fade& fade() { return *Fade::Instance(); }
    eng::GameObject& monsters() { return *app().scenes().find("Map")->findRoot("Monsters"); }

    // Stops the per-frame recomputation of the current stats, so a test can set them itself.
    Status& pinStatus() {
        Status& s = *Status::Instance();
        s.setEnabled(false);
        return s;
    }

    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) app().step();
    }
    void stepSeconds(float s) { stepFrames(int(s / kFrame)); }
    // Steps until `done` holds, at most `seconds` of frames; answers whether it held.
    template <class F>
    bool stepUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            app().step();
        }
        return done();
    }
    // The stage scene was rebuilt and its manager has started.
    bool reloaded(const MapManager* old) { return map() && map() != old && !map()->changing; }
    GameSummary summary() { return CollectGameSummary(app(), counter.get()); }
};

}  // namespace game_test
