/*
 * Signs the iPhone player in through Game Center in three asynchronous steps: the device sign-in,
 * the request for a credential, and the call to the sign-in service. The `change` flag is captured
 * by each completion on the way and decides at the last step whether the credential signs a user
 * in or is linked to the current guest. The guest account itself is left to Firebase_Auth_Guest on
 * the same object. Both successful ends store the user and the identity on the shared
 * Firebase_Auth before they raise its flag.
 */
#include "game/services/firebase_auth_ios.h"

#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_auth_guest.h"
#include "platform/online_services.h"

void Firebase_Auth_iOS::awake() {
    signIn = gameObject().get<Firebase_Auth>();
    // May stay null when the object has no guest component, so each use tests it first.
    guestPart = gameObject().get<Firebase_Auth_Guest>();
}

void Firebase_Auth_iOS::ActiveGameCenter(bool change) {
    // Without signIn there are no services either, so one test below stops both cases. The
    // completions rely on this and use signIn untested.
    plat::OnlineServices* s = signIn ? signIn->services() : nullptr;
    if (!s || !s->gameCenter) return;
    s->gameCenter->setDebugLog(plat::kDebugBuild);
    s->gameCenter->signInLocal([self = handleAs<Firebase_Auth_iOS>(), change](const plat::Completion& r) {
        if (Firebase_Auth_iOS* me = self.get()) me->OnGameCenterAuthenticated(r, change);
    });
}

void Firebase_Auth_iOS::ContinueGuest() {
    if (guestPart) guestPart->AuthGuest();
}

void Firebase_Auth_iOS::OnGameCenterAuthenticated(const plat::Completion& result, bool change) {
    if (result.ok()) {
        SignInGameCenter(change);
    } else if (!change) {
        // Only a plain sign-in offers the guest account: AccountConnect starts a link only for a
        // player who already is a guest.
        signIn->ShowPanel(guestPanel, "guestPanel");
    }
}

void Firebase_Auth_iOS::SignInGameCenter(bool change) {
    plat::OnlineServices* s = signIn ? signIn->services() : nullptr;
    if (!s || !s->gameCenter) return;
    s->gameCenter->requestCredential(
        [self = handleAs<Firebase_Auth_iOS>(), change](const plat::Answer<plat::Credential>& r) {
            if (Firebase_Auth_iOS* me = self.get()) me->OnGameCenterCredential(r, change);
        });
}

void Firebase_Auth_iOS::OnGameCenterCredential(const plat::Answer<plat::Credential>& result, bool change) {
    // A missing sign-in service is treated like a failed credential, so neither call below meets a
    // null `auth`.
    if (!result.ok() || !signIn->auth) {
        signIn->ShowPanel(reGameCenterPanel, "reGameCenterPanel");
        return;
    }
    auto self = handleAs<Firebase_Auth_iOS>();
    if (change) {
        signIn->auth->linkWithCredential(result.value, [self](const plat::Answer<plat::User>& r) {
            if (Firebase_Auth_iOS* me = self.get()) me->OnGameCenterLinked(r);
        });
    } else {
        signIn->auth->signInWithCredential(result.value, [self](const plat::Answer<plat::User>& r) {
            if (Firebase_Auth_iOS* me = self.get()) me->OnGameCenterSignedIn(r);
        });
    }
}

void Firebase_Auth_iOS::OnGameCenterSignedIn(const plat::Answer<plat::User>& result) {
    if (!result.ok()) {
        signIn->ShowPanel(reGameCenterPanel, "reGameCenterPanel");
        return;
    }
    signIn->user = result.value;
    signIn->GetFirebaseUser();
    signIn->sw_firebaseAuth = true;
}

void Firebase_Auth_iOS::OnGameCenterLinked(const plat::Answer<plat::User>& result) {
    // Tested before the general failure, because a cancelled answer that also fails ok() would
    // otherwise get the panel for an account already in use.
    if (result.cancelled()) {
        signIn->ShowPanel(reGameCenterPanel, "reGameCenterPanel");
        return;
    }
    if (!result.ok()) {
        signIn->ShowPanel(alreadyGameCenterPanel, "alreadyGameCenterPanel");
        return;
    }
    signIn->user = result.value;
    signIn->GetFirebaseUser();
    signIn->sw_firebaseAuth = true;
    signIn->ShowPanel(connectCompletePanel, "connectCompletePanel");
    // Undoes the mark that Firebase_Auth_Guest set, in memory and in the store; from here on
    // AccountConnect returns at once.
    signIn->guest = false;
    if (eng::KeyValueStore* kv = signIn->store()) {
        kv->setInt("guest", 0);
        kv->save();
    }
}

void Firebase_Auth_iOS::ReAuthGameCenter() {
    if (!signIn) return;
    signIn->HidePanel(reGameCenterPanel);
    SignInGameCenter(false);
}

void Firebase_Auth_iOS::AccountConnect() {
    if (!signIn || !signIn->guest || connectBusy) return;
    connectBusy = true;
    ActiveGameCenter(true);
}

void Firebase_Auth_iOS::GuestLoginButton() {
    if (!signIn) return;
    signIn->HidePanel(guestPanel);
    eng::KeyValueStore* kv = signIn->store();
    if ((!kv || kv->getString("uid").empty()) && guestPart) guestPart->AuthGuest();
}

void Firebase_Auth_iOS::AlreadyGameCenterPanel() {
    if (!signIn) return;
    signIn->HidePanel(alreadyGameCenterPanel);
}
