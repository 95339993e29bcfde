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
#include "tests/support/scripted_device.h"

namespace sign_in_test {

// The sign-in objects in a scene of their own, on a scripted device (its services and settings kept
// across launch() calls). Every panel is an empty child of the sign-in object, inactive until the flow
// shows it.
class SignInFlow : public test_support::ScriptedDevice {
protected:
    SignInFlow() : ScriptedDevice("sign-in", 20) {}

    SignInObjects o;
    Firebase_Log* log = nullptr;
    std::map<std::string, eng::GameObject*, std::less<>> panels;

    // A start of the game on this device. Cues may be set on `svc` before the first frame.
    void launch(plat::PlatformKind platform, const std::string& playerName = "Alice") {
        if (!runOn(platform, playerName, eng::App::HeadlessOptions{}.seed)) return;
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
