#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/app.h"
#include "engine/store/memory_store.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"

namespace test_support {

// A phone for the start-up suites: scripted services on a services.db file of the test's own and a
// memory settings store, both kept across runOn() calls the way a phone keeps them across runs.
// Frames of 1/64 s keep time exact in float. A suite builds its scenes on top.
class ScriptedDevice : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    std::filesystem::path file;
    plat::ScriptedServices svc;
    std::optional<eng::App> app_;

    // `folder` names the suite's part of the test output; `stepLimit` is stepUntil's default.
    ScriptedDevice(std::string folder, int stepLimit) : folder_(std::move(folder)), stepLimit_(stepLimit) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // a parameterised case gets one folder, not a tree
        file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / folder_ / name / "services.db";
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
    }

    eng::App& app() { return *app_; }

    // A new run of the app on this device: the old one is gone, the services answer as `platform`
    // signed in as `playerName`, and the services and the settings store are installed. False (and
    // the test failed) when the services' file cannot be opened.
    bool runOn(plat::PlatformKind platform, const std::string& playerName, std::uint32_t seed) {
        app_.reset();
        app_.emplace(eng::App::headless({.frameSeconds = kFrame, .seed = seed}));
        svc = plat::ScriptedServices::create(app().mainThread(), platform, playerName, file.string());
        EXPECT_TRUE(svc.db) << "the scripted services could not open " << file;
        if (!svc.db) return false;
        app().setService(svc.services);
        app().setService<eng::KeyValueStore>(store);
        return true;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app().step();
    }
    // Steps until `done` holds, at most `limit` frames (the suite's default when not given); answers
    // whether it held.
    template <class F>
    bool stepUntil(F done, int limit = -1) {
        if (limit < 0) limit = stepLimit_;
        for (int i = 0; i < limit && !done(); ++i) app().step();
        return done();
    }

private:
    std::string folder_;
    int stepLimit_;
};

}  // namespace test_support
