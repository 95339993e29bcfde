#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "platform/sign_in_service.h"

namespace eng {
class Canvas;
class GameObject;
class KeyValueStore;
}  // namespace eng
namespace plat {
struct OnlineServices;
}

class Firebase_Auth_Andriod;
class Firebase_Auth_iOS;

// Sign-in, step 4 of the start-up chain: signs the player in with the platform's provider (Play Games
// on Android; Game Center or a guest account on iPhone) and keeps the identity for the rest of the
// run. The platform parts live on the same object; so does the sign-in canvas, the screen that holds
// their panels, hidden while none is needed.
//
// Needs plat::OnlineServices installed in the app before its start; without it nothing starts (a
// warning names what is missing). Every completion runs on the main thread, from the queue.
class Firebase_Auth final : public eng::Component {
public:
    Firebase_Auth_Andriod* playGamesPart = nullptr;
    Firebase_Auth_iOS* gameCenterPart = nullptr;
    std::shared_ptr<plat::SignInService> auth;
    std::optional<plat::User> user;
    bool sw_firebaseAuth = false;
    std::string playerName;
    std::string uid;
    bool guest = false;

    void awake() override;
    void start() override;

    // Takes the identity of the current user of `auth`. Called after every successful sign-in or link.
    void GetFirebaseUser();

    // Shows the sign-in canvas with `panel` on it, or hides both. A panel the scene did not wire is
    // named in the log and the canvas stays as it was.
    void ShowPanel(eng::GameObject* panel, std::string_view name);
    void HidePanel(eng::GameObject* panel);
    // The sign-in canvas is on screen (some panel waits for the player).
    bool panelShown() const;

    // The services of this run, or null (named in the log once).
    plat::OnlineServices* services();
    // The settings store ("guest"), or null.
    eng::KeyValueStore* store();

private:
    eng::Canvas* canvas_ = nullptr;
};

// The fixed identity of the development editor; debug builds only.
#ifndef NDEBUG
inline constexpr std::string_view kEditorPlayerName = "TestPlayer";
inline constexpr std::string_view kEditorUid = "TestUId";
#endif
