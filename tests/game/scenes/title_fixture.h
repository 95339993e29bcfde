#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/headless_player.h"
#include "game/scenes/title_scene.h"
#include "game/services/app_version.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_banned_check.h"
#include "game/services/firebase_version_check.h"
#include "game/services/game_manager.h"
#include "game/services/legal.h"
#include "game/services/startup_record.h"
#include "game/services/system_manager.h"
#include "platform/analytics/recording_analytics.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"
#include "platform/url_opener.h"
#include "tests/support/scripted_device.h"

namespace title_test {

// The game started as a player starts it, through the title scene, on a scripted device (its services
// and settings kept across launch() calls). A headless player agrees and starts unless told otherwise.
class TitleRun : public test_support::ScriptedDevice {
protected:
    TitleRun() : ScriptedDevice("title", 120) {}

    std::shared_ptr<plat::RecordingAnalytics> analytics;
    std::shared_ptr<plat::RecordingUrlOpener> pages;
    HeadlessPlayer* player = nullptr;
    plat::PlatformKind platform = plat::PlatformKind::Android;
    std::string playerName = "Alice";
    bool withPlayer = true;  // a headless player taps Agree and the start button
    bool pressStart = true;

    // A start of the game on this device. `arrange` runs once the services exist, before the title
    // scene is built: cues and documents go there. The store version is this build's unless the
    // test wrote one.
    void launch(const std::function<void()>& arrange = {}) {
        if (!runOn(platform, playerName, 3)) return;
        if (auto v = svc.db->readDocument("version", "version"); v && !v->exists) setStoreVersion(ApplicationVersion());
        analytics = std::make_shared<plat::RecordingAnalytics>();
        app().setService<plat::Analytics>(analytics);
        pages = std::make_shared<plat::RecordingUrlOpener>();
        app().setService<plat::UrlOpener>(pages);
        player = nullptr;
        if (withPlayer) {
            player = &app().scenes().keepAlive().spawn("HeadlessPlayer").add<HeadlessPlayer>();
            player->pressStart = pressStart;
        }
        if (arrange) arrange();
        ASSERT_TRUE(StartTitle(app()));
    }

    void setStoreVersion(std::string_view v) {
        ASSERT_TRUE(
            svc.db->writeDocument("version", "version", plat::Document().add("version_google", plat::textValue(v))));
    }
    void ban(const std::string& uid, std::string_view reason) {
        ASSERT_TRUE(svc.db->writeDocument("banned", uid, plat::Document().add("reason", plat::textValue(reason))));
    }

    bool inTitle() { return app().scenes().find(kTitleSceneName) != nullptr; }
    bool inGame() { return app().scenes().find("UI") && app().scenes().find("Map"); }
    SystemManager* sm() { return app().find<SystemManager>(); }
    std::string processText() { return sm() && sm()->processText ? sm()->processText->text() : "<no title>"; }
    eng::GameObject& titleRoot(const char* name) { return *app().scenes().find(kTitleSceneName)->findRoot(name); }
    eng::GameObject& keptRoot(const char* name) { return *app().scenes().keepAlive().findRoot(name); }
    eng::Label& retryText() {
        return *titleRoot("TitleScreen").findChild("ProcessBand")->findChild("RetryText")->get<eng::Label>();
    }
    const StartUpRecord& record() { return app().service<StartUpRecord>(); }
    GameManager& manager() { return *app().find<GameManager>(); }
    Firebase_BannedCheck& banCheck() { return *keptRoot("Firebase_BannedCheck").get<Firebase_BannedCheck>(); }
    Firebase_VersionCheck& versionCheck() { return *keptRoot("Firebase_VersionCheck").get<Firebase_VersionCheck>(); }
    Firebase_Auth& auth() { return *keptRoot("Firebase_Auth").get<Firebase_Auth>(); }

    // A button a tap would reach: the first descendant of `root` named `name`.
    static eng::Button* button(eng::GameObject& root, std::string_view name) {
        if (root.name() == name) return root.get<eng::Button>();
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (eng::Button* b = button(*root.child(i), name)) return b;
        return nullptr;
    }
    // The panels of the sign-in canvas on screen now, by name.
    std::vector<std::string> shownPanels() {
        std::vector<std::string> out;
        if (!auth().panelShown()) return out;
        eng::GameObject& canvas = auth().gameObject();
        for (std::size_t i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i)->activeSelf()) out.push_back(canvas.child(i)->name());
        return out;
    }
};

}  // namespace title_test
