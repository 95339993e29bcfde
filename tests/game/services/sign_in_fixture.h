#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "game/scenes/sign_in_objects.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_auth_android.h"
#include "game/services/firebase_auth_guest.h"
#include "game/services/firebase_auth_ios.h"
#include "game/services/firebase_log.h"
#include "game/services/game_manager.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"

namespace sign_in_test {

// The sign-in objects in a scene of their own, over scripted services on a services.db file and a
// memory settings store, both kept across launch() calls the way a phone keeps them across runs.
// Every panel is an empty child of the sign-in object, inactive until the flow shows it.
class SignInFlow : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    std::filesystem::path file;
    plat::ScriptedServices svc;
    std::optional<eng::App> app_;
    SignInObjects o;
    Firebase_Log* log = nullptr;
    std::map<std::string, eng::GameObject*, std::less<>> panels;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "sign-in" /
               (std::string(info->test_suite_name()) + "." + info->name()) / "services.db";
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
    }

    eng::App& app() { return *app_; }

    // A start of the game on this device. Cues may be set on `svc` before the first frame.
    void launch(plat::PlatformKind platform, const std::string& playerName = "Alice") {
        app_.reset();
        app_.emplace(eng::App::headless({.frameSeconds = kFrame}));
        svc = plat::ScriptedServices::create(app().mainThread(), platform, playerName, file.string());
        ASSERT_TRUE(svc.db);
        app().setService(svc.services);
        app().setService<eng::KeyValueStore>(store);
        app().scenes().registerBuilder("SignIn", [this](eng::Scene& scene) { build(scene); });
        app().scenes().load("SignIn");
    }

    void build(eng::Scene& scene) {
        log = &scene.spawn("Firebase_Log").add<Firebase_Log>();
        log->setEnabled(false);  // as the analytics logger starts: off until a user id exists
        o = BuildSignIn(scene, log);
        panels.clear();
        auto panel = [&](const char* name) {
            auto& p = o.auth->gameObject().addChild(name);
            p.setActive(false);
            panels[name] = &p;
            return &p;
        };
        o.playGames->playGamePanel = panel("playGamePanel");
        o.playGames->reGPGSPanel = panel("reGPGSPanel");
        o.guest->reGuestPanel = panel("reGuestPanel");
        o.gameCenter->guestPanel = panel("guestPanel");
        o.gameCenter->reGameCenterPanel = panel("reGameCenterPanel");
        o.gameCenter->alreadyGameCenterPanel = panel("alreadyGameCenterPanel");
        o.gameCenter->connectCompletePanel = panel("connectCompletePanel");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app().step();
    }
    // Steps until `done` holds, at most `limit` frames; answers whether it held.
    template <class F>
    bool stepUntil(F done, int limit = 20) {
        for (int i = 0; i < limit && !done(); ++i) app().step();
        return done();
    }
    bool signedIn() {
        return stepUntil([&] { return o.auth->sw_firebaseAuth; });
    }

    bool canvasShown() { return o.auth->gameObject().get<eng::Canvas>()->enabled(); }
    // The panels on screen now, by name.
    std::vector<std::string> shownPanels() {
        std::vector<std::string> shown;
        if (!canvasShown()) return shown;
        for (auto& [name, p] : panels)
            if (p->activeSelf()) shown.push_back(name);
        return shown;
    }
    int storedGuest() { return store->getInt("guest", 0); }
    bool guestSaved(int value) {
        auto it = store->lastSaved().find("guest");
        return it != store->lastSaved().end() && std::get<int>(it->second) == value;
    }
};

}  // namespace sign_in_test
