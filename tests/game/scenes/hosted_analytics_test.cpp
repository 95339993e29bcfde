#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/headless_player.h"
#include "game/services/app_version.h"
#include "platform/analytics/analytics_uploader.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/outbox_line.h"
#include "platform/analytics/scripted_event_sink.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HostedAnalytics : public ::testing::Test {
protected:
    fs::path dir;
    std::shared_ptr<plat::ScriptedEventSink> server = std::make_shared<plat::ScriptedEventSink>();

    void SetUp() override {
        dir = fs::path(VELLUM_TEST_OUTPUT_DIR) /
              ("hosted-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A headless game through the title scene, as a player plays it, on services whose events go to
    // `server`; `frames` frames of 1/64 s, then the way out.
    void play(int frames) {
        eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f, .seed = 3, .dataDir = dir}));
        auto svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android, "Alice",
                                                  (dir / "services.db").string());
        ASSERT_TRUE(svc.db);
        if (auto v = svc.db->readDocument("version", "version"); v && !v->exists) {
            ASSERT_TRUE(svc.db->writeDocument(
                "version", "version", plat::Document().add("version_google", plat::textValue(ApplicationVersion()))));
        }
        svc.services->analyticsEvents = server;
        app.setService(svc.services);
        app.scenes().keepAlive().spawn("HeadlessPlayer").add<HeadlessPlayer>().pressStart = true;
        ASSERT_TRUE(StartTitle(app));
        auto* file = dynamic_cast<plat::JsonLinesAnalytics*>(app.findService<plat::Analytics>());
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->uploader(), nullptr) << "a server for the events makes the file their outbox";
        for (int i = 0; i < frames; ++i) app.step();
        LeaveGame(app);
        // The worker sends what the way out wrote within a second or so.
        ASSERT_TRUE(server->waitForStored(fileEvents().size(), 30s)) << server->stored().size();
    }
    std::vector<plat::OutboxEvent> fileEvents() const {
        std::vector<plat::OutboxEvent> out;
        std::ifstream in(dir / "analytics.jsonl");
        plat::OutboxEvent e;
        for (std::string l; std::getline(in, l);)
            if (plat::ParseOutboxLine(l, e)) out.push_back(e);
        return out;
    }
};

// Two runs on one data folder: the server ends up with the same events as the device's file, in the
// same order and with the same parameters, each once.
TEST_F(HostedAnalytics, TheServerHoldsTheEventsOfTheRunsInTheOrderOfTheFile) {
    play(64 * 90);
    const auto first = fileEvents();
    ASSERT_GE(first.size(), 2u) << "the sign-in and at least one level-up";
    EXPECT_EQ(first.front().name, "login");
    play(64 * 30);
    const auto all = fileEvents();
    EXPECT_GT(all.size(), first.size());
    EXPECT_EQ(server->stored(), all);
    EXPECT_EQ(server->duplicates(), 0);
}

// With the local services there is no server: the file is all there is, and nothing beside it.
TEST(LocalAnalytics, KeepTheFileAsItIsWithoutAnOutboxPoint) {
    const fs::path dir = fs::path(VELLUM_TEST_OUTPUT_DIR) / "local-analytics";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        eng::App app(eng::App::headless({.dataDir = dir}));
        ASSERT_TRUE(StartGame(app));
        auto* file = dynamic_cast<plat::JsonLinesAnalytics*>(app.findService<plat::Analytics>());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->uploader(), nullptr);
    }
    EXPECT_FALSE(fs::exists(plat::AnalyticsUploader::confirmedPathOf(dir / "analytics.jsonl")));
    fs::remove_all(dir);
}

}  // namespace
