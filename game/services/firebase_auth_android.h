#pragma once
#include <string>

#include "engine/core/component.h"
#include "platform/service_result.h"
#include "platform/sign_in_service.h"

namespace eng {
class GameObject;
}
class Firebase_Auth;

// The Android flow: a Play Games sign-in on the device, then a sign-in to the sign-in service with the
// server authorization code that Play Games issued. Lives on the object of Firebase_Auth. The class
// keeps the spelling of the name the game's design gives it; its files are spelled right.
class Firebase_Auth_Andriod final : public eng::Component {
public:
    Firebase_Auth* signIn = nullptr;
    // The last server authorization code: a secret, kept only for the retry and never logged.
    std::string serverAuthCode;
    eng::GameObject* playGamePanel = nullptr;  // the Play Games sign-in failed
    eng::GameObject* reGPGSPanel = nullptr;    // the service sign-in failed: retry

    void awake() override;

    void ActivePlayGame();
    void AuthPlayGame(const std::string& code);
    // Buttons.
    void ReAuthPlayGame();
    void Quit();

private:
    void OnPlayGamesAuthenticated(const plat::Completion& result);
    void OnPlayGamesSignedIn(const plat::Answer<plat::User>& result);
};
