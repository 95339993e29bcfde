/*
 * Signs the player in anonymously and marks the account as a guest, both on the shared
 * Firebase_Auth and in the settings store. A failure shows the retry panel, whose button hides it
 * and makes the same request again.
 */
#include "game/services/firebase_auth_guest.h"

#include "engine/core/game_object.h"
#include "engine/store/key_value_store.h"
#include "game/services/firebase_auth.h"

void Firebase_Auth_Guest::awake() { signIn = gameObject().get<Firebase_Auth>(); }

void Firebase_Auth_Guest::AuthGuest() {
    if (!signIn || !signIn->auth) return;
    signIn->auth->signInAnonymously([self = handleAs<Firebase_Auth_Guest>()](const plat::Answer<plat::User>& r) {
        if (Firebase_Auth_Guest* me = self.get()) me->OnGuestSignedIn(r);
    });
}

void Firebase_Auth_Guest::OnGuestSignedIn(const plat::Answer<plat::User>& result) {
    if (!result.ok()) {
        signIn->ShowPanel(reGuestPanel, "reGuestPanel");
        return;
    }
    signIn->user = result.value;
    // Without a store the sign-in still completes: the mark is not saved, but `guest` is set for
    // this run.
    if (eng::KeyValueStore* kv = signIn->store()) {
        kv->setInt("guest", 1);
        kv->save();
    }
    signIn->guest = true;
    signIn->GetFirebaseUser();
    signIn->sw_firebaseAuth = true;
}

void Firebase_Auth_Guest::ReAuthGuest() {
    if (!signIn) return;
    signIn->HidePanel(reGuestPanel);
    AuthGuest();
}
