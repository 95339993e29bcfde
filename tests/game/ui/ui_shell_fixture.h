#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/app.h"
#include "engine/store/memory_store.h"
#include "platform/analytics/recording_analytics.h"
#include "tests/game/data/data_fixture.h"
#include "tests/support/signed_in.h"

namespace uishell_test {

// A headless app with a memory store and one scene "UI" built by the test, entered signed in with
// analytics recorded. Frames of 1/64 s keep game and real time exact, so the half-second marks of
// fades and notices fall on whole frames.
class ShellScene : public ::testing::Test {
protected:
    data_test::LogCapture logs;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f, .seed = 11})};
    std::function<void(eng::Scene&)> build = [](eng::Scene&) {};
    std::shared_ptr<plat::RecordingAnalytics> analytics;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(store);
        analytics = test_support::signInBeforeScenes(app);
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) { build(s); });
    }
    void load() { app.scenes().load("UI"); }
    void frames(int n) {
        for (; n > 0; --n) app.step();
    }
    // Frames of the fixture's length that make up `seconds` (a multiple of 1/64).
    static int framesOf(float seconds) { return int(seconds * 64.0f + 0.5f); }
};

}  // namespace uishell_test
