/*
 * Runs the Android sign-in as two asynchronous steps: the device signs in to Play Games, then the
 * server code from that step signs the player in to the sign-in service. Each completion either
 * starts the next step or shows the panel for its failure. Success is written to the shared
 * Firebase_Auth. The code is kept between the steps, so the retry button repeats the second step
 * alone.
 */
#include "game/services/firebase_auth_android.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/services/firebase_auth.h"
#include "platform/online_services.h"

// Taken at awake rather than at start: Firebase_Auth starts the flow from its own start, which may
// run before this one's.
void Firebase_Auth_Andriod::awake() { signIn = gameObject().get<Firebase_Auth>(); }

void Firebase_Auth_Andriod::ActivePlayGame() {
    plat::OnlineServices* s = signIn ? signIn->services() : nullptr;
    if (!s || !s->playGames) return;
    plat::PlatformAccount& playGames = *s->playGames;
    // Configured before activate() and the sign-in, so the request for a server code is in place
    // when the sign-in runs; OnPlayGamesAuthenticated reads that code.
    playGames.configure({.requestServerAuthCode = true, .forceRefreshToken = false});
    // The platform's own chatter is for developers: never in a release build.
    playGames.setDebugLog(plat::kDebugBuild);
    playGames.activate();
    // The answer may arrive after this component is gone; the handle then gives null and the
    // answer is dropped.
    playGames.signInLocal([self = handleAs<Firebase_Auth_Andriod>()](const plat::Completion& r) {
        if (Firebase_Auth_Andriod* me = self.get()) me->OnPlayGamesAuthenticated(r);
    });
}

void Firebase_Auth_Andriod::OnPlayGamesAuthenticated(const plat::Completion& result) {
    if (!result.ok()) {
        signIn->ShowPanel(playGamePanel, "playGamePanel");
        return;
    }
    plat::OnlineServices* s = signIn->services();
    serverAuthCode = s && s->playGames ? s->playGames->serverAuthCode() : std::string();
    AuthPlayGame(serverAuthCode);
}

void Firebase_Auth_Andriod::AuthPlayGame(const std::string& code) {
    if (!signIn || !signIn->auth) return;
    signIn->auth->signInWithCredential({plat::Provider::PlayGames, code},
                                       [self = handleAs<Firebase_Auth_Andriod>()](const plat::Answer<plat::User>& r) {
                                           if (Firebase_Auth_Andriod* me = self.get()) me->OnPlayGamesSignedIn(r);
                                       });
}

void Firebase_Auth_Andriod::OnPlayGamesSignedIn(const plat::Answer<plat::User>& result) {
    if (!result.ok()) {
        signIn->ShowPanel(reGPGSPanel, "reGPGSPanel");
        return;
    }
    signIn->user = result.value;
    signIn->GetFirebaseUser();
    // Raised last, so whoever sees the flag set finds the user and the identity already filled in.
    signIn->sw_firebaseAuth = true;
}

void Firebase_Auth_Andriod::ReAuthPlayGame() {
    if (!signIn) return;
    signIn->HidePanel(reGPGSPanel);
    AuthPlayGame(serverAuthCode);
}

void Firebase_Auth_Andriod::Quit() { app().requestQuit(); }
