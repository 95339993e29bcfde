/*
 * Plays whole starts of the game against scripted platform and sign-in services, checking the
 * panels on screen, the calls the services received and the identity that ends up in the game
 * manager. A test launches a platform, queues cues for the calls that are to fail or be cancelled,
 * then steps frames until the flow signs in or stops at a panel; a call without a cue gets the
 * service's ordinary answer. Stored settings and accounts survive a second launch(), while the
 * call lists start empty again, so a returning player can be checked from the new start's calls
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/services/sign_in_fixture.h"

namespace {

using plat::Cue;
using plat::PlatformKind;
using sign_in_test::SignInFlow;
using Names = std::vector<std::string>;

// ---- Android ----

TEST_F(SignInFlow, AndroidSignsInWithPlayGamesAndTheIdentityReachesGameManager) {
    launch(PlatformKind::Android, "AdGMmin Studio");
    // Start, the local sign-in's answer, the service sign-in's answer: each one frame through the queue.
    frames(2);
    // Checked just before the third frame as well as after it, so a step that skips the queue and
    // a step that takes a frame too many both fail here.
    EXPECT_FALSE(o.auth->sw_firebaseAuth);
    frames(1);
    ASSERT_TRUE(o.auth->sw_firebaseAuth);
    EXPECT_EQ(o.auth->uid.size(), 28u);
    // Both words of the launch name are filtered away, the first one even with GM in the middle of
    // Admin, so what remains is the one space between them.
    EXPECT_EQ(o.auth->playerName, " ");
    EXPECT_FALSE(o.auth->guest);
    ASSERT_TRUE(o.auth->user);
    EXPECT_EQ(o.auth->user->uid, o.auth->uid);
    EXPECT_EQ(svc.playGames->cues.calls(), (Names{"configure", "activate", "signInLocal"}));
    EXPECT_TRUE(svc.playGames->lastConfig.requestServerAuthCode);
    EXPECT_FALSE(svc.playGames->lastConfig.forceRefreshToken);
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"credential play-games"}));

    // No further frame is stepped: the manager has the identity by the end of the frame that
    // raised the flag.
    EXPECT_EQ(o.gameManager->uid, o.auth->uid);
    EXPECT_EQ(o.gameManager->playerName, " ");
    EXPECT_FALSE(o.gameManager->guest);
    EXPECT_TRUE(log->enabled());
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_FALSE(canvasShown());
    EXPECT_FALSE(store->has("guest"));

    // The next start: the same player, the same account.
    const std::string uid = o.auth->uid;
    // launch() builds the scene anew and reassigns `o`, so the first uid had to be copied before
    // this call to have something to compare with.
    launch(PlatformKind::Android, "AdGMmin Studio");
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(o.auth->uid, uid);
    // Another player on this device is another account.
    launch(PlatformKind::Android, "Bob");
    ASSERT_TRUE(signedIn());
    EXPECT_NE(o.auth->uid, uid);
    EXPECT_EQ(o.gameManager->playerName, "Bob");
}

TEST_F(SignInFlow, AFailedPlayGamesSignInShowsItsPanelAndCanQuit) {
    launch(PlatformKind::Android);
    svc.playGames->cues.push("signInLocal", Cue::fail());
    // A good start needs three frames, so ten leave ample room for a sign-in that should not
    // happen to show itself.
    frames(10);
    EXPECT_EQ(shownPanels(), Names{"playGamePanel"});
    EXPECT_FALSE(o.auth->sw_firebaseAuth);
    // Without a local sign-in there is no credential to offer, so the flow must stop before it
    // reaches the service.
    EXPECT_TRUE(svc.signIn->cues.calls().empty());
    EXPECT_EQ(o.gameManager->uid, "");
    EXPECT_FALSE(log->enabled()) << "no analytics before a user id";
    o.playGames->Quit();
    EXPECT_TRUE(app().quitRequested());
}

// The parameter is true for a cancelled and false for a failed service sign-in; both must lead to
// the same panel and the same retry.
class AndroidServiceRefusal : public SignInFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(AndroidServiceRefusal, ShowsTheRetryPanelAndTheRetryUsesTheKeptCode) {
    const bool cancelled = GetParam();
    launch(PlatformKind::Android);
    // A cue is queued under the bare call name, while the call list also names the provider, as in
    // "credential play-games". It is used up by one call, so the retry below succeeds without
    // further setup.
    svc.signIn->cues.push("credential", cancelled ? Cue::cancel() : Cue::fail());
    frames(10);
    EXPECT_EQ(shownPanels(), Names{"reGPGSPanel"});
    EXPECT_FALSE(o.auth->sw_firebaseAuth);
    EXPECT_FALSE(o.playGames->serverAuthCode.empty());

    o.playGames->ReAuthPlayGame();
    EXPECT_FALSE(canvasShown());
    // shownPanels() is empty whenever the canvas is off, whatever the panels' own state, so the
    // panel is checked directly to prove that the retry closed it too.
    EXPECT_FALSE(panels["reGPGSPanel"]->activeSelf());
    ASSERT_TRUE(signedIn());
    EXPECT_FALSE(o.auth->uid.empty());
    // One local sign-in: the retry went straight to the service with the code it had.
    EXPECT_EQ(svc.playGames->cues.calls(), (Names{"configure", "activate", "signInLocal"}));
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"credential play-games", "credential play-games"}));
}
INSTANTIATE_TEST_SUITE_P(FailedOrCancelled, AndroidServiceRefusal, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cancelled" : "Failed"; });

// ---- iPhone ----

TEST_F(SignInFlow, IPhoneWithGameCenterSignsInWithoutAGuest) {
    launch(PlatformKind::IPhone);
    ASSERT_TRUE(signedIn());
    // Game Center works in two steps, the player's local sign-in and then a credential; that
    // credential is what the sign-in service receives in the next line.
    EXPECT_EQ(svc.gameCenter->cues.calls(), (Names{"signInLocal", "credential"}));
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"credential game-center"}));
    EXPECT_FALSE(o.auth->guest);
    EXPECT_EQ(o.auth->playerName, "Alice");
    EXPECT_EQ(storedGuest(), 0);
}

TEST_F(SignInFlow, IPhoneFirstStartWithoutGameCenterOffersTheGuestAccount) {
    launch(PlatformKind::IPhone);
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    frames(10);
    // A failed local sign-in with no guest stored leads to an offer, not to a guest account made
    // unasked: nothing is signed in until the button is pressed.
    EXPECT_EQ(shownPanels(), Names{"guestPanel"});
    EXPECT_FALSE(o.auth->sw_firebaseAuth);

    o.gameCenter->GuestLoginButton();
    EXPECT_FALSE(canvasShown());
    ASSERT_TRUE(signedIn());
    EXPECT_TRUE(o.auth->guest);
    EXPECT_EQ(o.auth->uid.size(), 28u);
    EXPECT_EQ(o.auth->playerName, "") << "a guest has no display name";
    // Looks at the last saved copy and not at the live value, so a flag that was set but not saved
    // would fail here.
    EXPECT_TRUE(guestSaved(1));
    frames(1);
    EXPECT_TRUE(o.gameManager->guest);
    EXPECT_EQ(o.gameManager->uid, o.auth->uid);
    EXPECT_EQ(o.gameManager->playerName, "");
    EXPECT_TRUE(log->enabled());
}

TEST_F(SignInFlow, AReturningGuestSignsInAsTheStoredGuestWithoutGameCenter) {
    launch(PlatformKind::IPhone);
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    frames(10);
    o.gameCenter->GuestLoginButton();
    ASSERT_TRUE(signedIn());
    const std::string uid = o.auth->uid;

    // The guest flag stored by the first run decides the path of this start: the service is asked
    // for the anonymous user straight away, and Game Center is not asked at all.
    launch(PlatformKind::IPhone);
    ASSERT_TRUE(stepUntil([&] { return o.auth->sw_firebaseAuth; }, 3)) << "the step completes at once";
    EXPECT_EQ(o.auth->uid, uid);
    EXPECT_TRUE(o.auth->guest);
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_TRUE(svc.gameCenter->cues.calls().empty()) << "no link is tried at start";
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"anonymous"}));
    EXPECT_EQ(storedGuest(), 1);
}

TEST_F(SignInFlow, TheAccountButtonLinksTheGuestToGameCenterOnce) {
    launch(PlatformKind::IPhone);
    // The returning guest is put together by hand from a stored flag, an account and a session.
    // All three must be in place before signedIn() steps the first frame.
    store->setInt("guest", 1);  // a guest from an earlier run...
    ASSERT_TRUE(svc.db->createAccount("guestUid0000000000000000000", "", true));
    ASSERT_TRUE(svc.db->setSessionUid("guestUid0000000000000000000"));  // ...still signed in on this device
    ASSERT_TRUE(signedIn());
    ASSERT_TRUE(o.auth->guest);
    frames(1);
    ASSERT_TRUE(o.gameManager->guest);
    const std::string uid = o.auth->uid;
    EXPECT_EQ(uid, "guestUid0000000000000000000");

    // signedIn() waits for this flag, so a value left over from the start would end the next wait
    // before the link had run.
    o.auth->sw_firebaseAuth = false;  // as the chain consumes it
    o.gameCenter->AccountConnect();
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(shownPanels(), Names{"connectCompletePanel"});
    EXPECT_EQ(o.auth->uid, uid) << "the link keeps the user id";
    EXPECT_FALSE(o.auth->guest);
    EXPECT_EQ(o.auth->playerName, "Alice");
    EXPECT_TRUE(guestSaved(0));
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"anonymous", "link game-center"}));
    frames(1);
    // The two holders differ on purpose here: the sign-in object has already dropped its guest
    // mark, while the manager takes over the new name but keeps its own mark.
    EXPECT_TRUE(o.gameManager->guest) << "stays set until the game restarts";
    EXPECT_EQ(o.gameManager->playerName, "Alice");

    // A second press in the same run does nothing.
    svc.gameCenter->cues.forgetCalls();
    o.gameCenter->AccountConnect();
    frames(5);
    EXPECT_TRUE(svc.gameCenter->cues.calls().empty());

    // The next start is a Game Center start with the same account.
    launch(PlatformKind::IPhone);
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(o.auth->uid, uid);
    EXPECT_FALSE(o.auth->guest);
    // The link saved guest as 0, so this start takes the platform path, and the linked Game Center
    // player leads back to the former guest's uid.
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"credential game-center"}));
}

TEST_F(SignInFlow, TheAccountButtonDoesNothingForAPlatformUser) {
    launch(PlatformKind::IPhone);
    ASSERT_TRUE(signedIn());
    svc.gameCenter->cues.forgetCalls();
    o.gameCenter->AccountConnect();
    frames(5);
    EXPECT_TRUE(svc.gameCenter->cues.calls().empty());
    // An ignored press must not leave the busy mark set, as if a link were still under way.
    EXPECT_FALSE(o.gameCenter->connectBusy);
}

TEST_F(SignInFlow, AGameCenterAccountOfAnotherUserIsNotLinked) {
    launch(PlatformKind::IPhone);
    // Alice's Game Center player is tied to another account beforehand, so the guest's later
    // attempt to link the same player meets an owner.
    ASSERT_TRUE(svc.db->createAccount("ownerUid", "Alice", false));
    ASSERT_TRUE(svc.db->addLink(plat::Provider::GameCenter, "Alice", "ownerUid"));
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    frames(10);
    o.gameCenter->GuestLoginButton();
    ASSERT_TRUE(signedIn());
    const std::string guestUid = o.auth->uid;

    o.gameCenter->AccountConnect();
    // The flag from the guest sign-in is still true here, so the wait has to be for a panel;
    // signedIn() would return at once.
    ASSERT_TRUE(stepUntil([&] { return !shownPanels().empty(); }));
    EXPECT_EQ(shownPanels(), Names{"alreadyGameCenterPanel"});
    // Dismisses the notice: panel and canvas close, and the guest stays signed in with the same
    // uid and the stored mark.
    o.gameCenter->AlreadyGameCenterPanel();
    EXPECT_TRUE(shownPanels().empty());
    EXPECT_FALSE(canvasShown());
    EXPECT_EQ(o.auth->uid, guestUid);
    EXPECT_TRUE(o.auth->guest);
    EXPECT_EQ(storedGuest(), 1);
}

TEST_F(SignInFlow, ACancelledLinkOffersTheRetryWhichSignsInWithGameCenter) {
    launch(PlatformKind::IPhone);
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    frames(10);
    o.gameCenter->GuestLoginButton();
    ASSERT_TRUE(signedIn());
    // Cleared so that the check after the cancelled link can tell that the link did not raise it
    // again.
    o.auth->sw_firebaseAuth = false;

    svc.signIn->cues.push("link", Cue::cancel());
    o.gameCenter->AccountConnect();
    ASSERT_TRUE(stepUntil([&] { return !shownPanels().empty(); }));
    EXPECT_EQ(shownPanels(), Names{"reGameCenterPanel"});
    EXPECT_FALSE(o.auth->sw_firebaseAuth);

    // The retry is not a second link: the last service call is a plain Game Center sign-in, and
    // the name changes from the guest's empty one to Alice.
    o.gameCenter->ReAuthGameCenter();
    EXPECT_TRUE(shownPanels().empty());
    ASSERT_TRUE(signedIn());
    EXPECT_EQ(svc.signIn->cues.calls().back(), "credential game-center");
    EXPECT_EQ(o.auth->playerName, "Alice");
}

TEST_F(SignInFlow, AFailedGameCenterCredentialOffersTheRetry) {
    launch(PlatformKind::IPhone);
    // Here the local sign-in succeeds and the step after it fails, which brings up the retry panel
    // and not the guest offer that a failed local sign-in gives.
    svc.gameCenter->cues.push("credential", Cue::fail());
    frames(10);
    EXPECT_EQ(shownPanels(), Names{"reGameCenterPanel"});
    o.gameCenter->ReAuthGameCenter();
    ASSERT_TRUE(signedIn());
    EXPECT_FALSE(o.auth->guest);
}

TEST_F(SignInFlow, AFailedGuestSignInOffersTheRetry) {
    launch(PlatformKind::IPhone);
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    // Waits in the queue until the guest button makes the anonymous call; the cue above is what
    // brings that button on screen.
    svc.signIn->cues.push("anonymous", Cue::fail());
    frames(10);
    o.gameCenter->GuestLoginButton();
    frames(5);
    EXPECT_EQ(shownPanels(), Names{"reGuestPanel"});
    // The guest mark is stored after a successful sign-in, not at the press, so a failed attempt
    // leaves the next start free to try Game Center.
    EXPECT_EQ(storedGuest(), 0);
    o.guest->ReAuthGuest();
    ASSERT_TRUE(signedIn());
    EXPECT_TRUE(o.auth->guest);
    EXPECT_EQ(storedGuest(), 1);
}

TEST_F(SignInFlow, NothingOfTheFlowReachesTheLog) {
    std::vector<std::string> lines;
    eng::log::setSink([&](eng::log::Level, std::string_view c, std::string_view m) {
        lines.push_back(std::string(c) + ": " + std::string(m));
    });
    launch(PlatformKind::Android);
    ASSERT_TRUE(signedIn());
    const std::string androidUid = o.auth->uid;
    const std::string code = o.playGames->serverAuthCode;
    launch(PlatformKind::IPhone);
    svc.gameCenter->cues.push("signInLocal", Cue::fail());
    frames(10);
    o.gameCenter->GuestLoginButton();
    ASSERT_TRUE(signedIn());
    // The link runs as well, so that its messages are among the lines searched.
    o.gameCenter->AccountConnect();
    frames(10);
    const std::string iphoneUid = o.auth->uid;
    eng::log::setSink({});
    for (const std::string& line : lines)
        for (const std::string& secret : {androidUid, code, iphoneUid}) {
            // An empty string is found at position 0 of every line, so the search below would
            // report a leak that is none.
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
}

#ifndef NDEBUG
// Built without NDEBUG only. The identity is fixed and there within one frame, with no call to the
// sign-in service.
TEST_F(SignInFlow, TheEditorSkipsSignInWithTheTestIdentity) {
    launch(PlatformKind::Editor);
    frames(1);
    EXPECT_TRUE(o.auth->sw_firebaseAuth);
    EXPECT_EQ(o.auth->uid, "TestUId");
    EXPECT_EQ(o.auth->playerName, "TestPlayer");
    EXPECT_TRUE(svc.signIn->cues.calls().empty());
    EXPECT_EQ(o.gameManager->uid, "TestUId");
}
#endif

// ---- the identity holder ----

TEST_F(SignInFlow, GameManagerKeepsTheLastNonEmptyName) {
    launch(PlatformKind::Android, "admin");  // a name made only of filtered words
    ASSERT_TRUE(signedIn());
    frames(1);
    EXPECT_EQ(o.auth->playerName, "");
    EXPECT_EQ(o.gameManager->playerName, "");
    // An empty name does not hold back the uid: the manager takes the two separately.
    EXPECT_FALSE(o.gameManager->uid.empty());

    o.auth->playerName = "Bob";
    frames(1);
    EXPECT_EQ(o.gameManager->playerName, "Bob");
    // An empty name is not copied over Bob, whereas the single space in the first Android test is
    // not empty and does reach the manager.
    o.auth->playerName = "";
    frames(1);
    EXPECT_EQ(o.gameManager->playerName, "Bob");
}

}  // namespace
