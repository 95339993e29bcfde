#pragma once
#include "engine/core/component.h"
#include "platform/service_result.h"
#include "platform/sign_in_service.h"

namespace eng {
class GameObject;
}
class Firebase_Auth;
class Firebase_Auth_Guest;

// The iPhone flow: a Game Center sign-in on the device, then a sign-in to the sign-in service with a
// Game Center credential; a guest account when the player does not use Game Center, and the later
// link of that guest to Game Center through the account button. Lives on the object of Firebase_Auth.
class Firebase_Auth_iOS final : public eng::Component {
public:
    Firebase_Auth* signIn = nullptr;
    Firebase_Auth_Guest* guestPart = nullptr;
    eng::GameObject* guestPanel = nullptr;              // offers the guest account
    eng::GameObject* reGameCenterPanel = nullptr;       // retry
    eng::GameObject* alreadyGameCenterPanel = nullptr;  // that Game Center account is another user's
    eng::GameObject* connectCompletePanel = nullptr;    // the link succeeded
    bool connectBusy = false;                           // a link was started in this run

    void awake() override;

    // `change`: link Game Center to the current (guest) user instead of signing in with it.
    void ActiveGameCenter(bool change);
    // A returning guest: signs in as the guest this device used before and completes the step.
    void ContinueGuest();
    // Buttons.
    void ReAuthGameCenter();
    void AccountConnect();  // the account-link button; at most one link attempt per run
    void GuestLoginButton();
    void AlreadyGameCenterPanel();

private:
    void OnGameCenterAuthenticated(const plat::Completion& result, bool change);
    void SignInGameCenter(bool change);
    void OnGameCenterCredential(const plat::Answer<plat::Credential>& result, bool change);
    void OnGameCenterSignedIn(const plat::Answer<plat::User>& result);
    void OnGameCenterLinked(const plat::Answer<plat::User>& result);
};
