#pragma once
#include "engine/core/component.h"
#include "platform/service_result.h"
#include "platform/sign_in_service.h"

namespace eng {
class GameObject;
}
class Firebase_Auth;

// The guest account of the iPhone flow: an anonymous sign-in. A device that signed in as a guest
// before gets that same guest again. Lives on the object of Firebase_Auth.
class Firebase_Auth_Guest final : public eng::Component {
public:
    Firebase_Auth* signIn = nullptr;
    eng::GameObject* reGuestPanel = nullptr;  // the guest sign-in failed: retry

    void awake() override;

    void AuthGuest();
    // Button.
    void ReAuthGuest();

private:
    void OnGuestSignedIn(const plat::Answer<plat::User>& result);
};
