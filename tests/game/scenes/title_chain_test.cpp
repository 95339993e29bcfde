/*
 * Drives the start-up chain from launch to the running game, frame by frame, against scripted
 * services, a scripted player and a key-value store that outlives a launch. The chain moves
 * through numbered steps, each with its own progress text, when the running step raises its flag;
 * the tests watch that text, the step number and the recorded service calls. Failures are queued
 * as cues before or during a launch, and a wait then runs until a screen, a retry line or the game
 * appears. Tests of a returning player launch twice on the same store, and the hourly re-checks
 * are set off by moving the server time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/scenes/game_summary.h"
#include "game/services/firebase_log.h"
#include "game/services/network_check.h"
#include "game/services/read_retry.h"
#include "game/services/time_server.h"
#include "game/services/web_pages.h"
#include "tests/game/scenes/title_fixture.h"

namespace {

using namespace std::chrono_literals;
using plat::Cue;
using title_test::TitleRun;
using Names = std::vector<std::string>;

// Expected texts go through the same term lookup as the game, so they follow the current language
// and survive a rewording of the shipped texts.
std::string T(const std::string& key) { return TranslateTerm(key); }

// Compares the whole recorded call, argument included: "get banned/" with another user id does not
// count.
int countCalls(const plat::CueBook& cues, const std::string& call) {
    return int(std::count(cues.calls().begin(), cues.calls().end(), call));
}

// ---- the whole chain ----

TEST_F(TitleRun, AFreshStartAsksConsentRunsEveryStepAndStartsTheGame) {
    launch();
    Names texts;
    ASSERT_TRUE(stepUntil([&] {
        // A text held for many frames is entered once, since it equals the last entry. A fall back
        // to an earlier text would add an entry and break the comparison with the seven in order.
        if (inTitle() && !processText().empty() && (texts.empty() || texts.back() != processText()))
            texts.push_back(processText());
        return inGame();
    }));
    EXPECT_EQ(texts,
              (Names{T("Process/process_1"), T("Process/process_2"), T("Process/process_3"), T("Process/process_4"),
                     T("Process/process_5"), T("Process/process_6"), T("Process/process_7")}));

    // Consent: shown once, agreed by the tap, kept for the next start.
    EXPECT_TRUE(record().consentShown);
    EXPECT_EQ(player->agreed, 1);
    // The default is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(store->getInt("legal", 0), 1);
    EXPECT_TRUE(store->lastSaved().contains("legal"));

    // Services up, signed in, not banned, current: each read once, for this player.
    const std::string uid = manager().uid;
    ASSERT_EQ(uid.size(), 28u);
    EXPECT_EQ(svc.readiness->cues.calls(), Names{"check"});
    EXPECT_EQ(svc.signIn->cues.calls(), Names{"credential play-games"});
    // The order matters too: the ban is read before the version, and a second read of either would
    // lengthen the list.
    EXPECT_EQ(svc.documents->cues.calls(), (Names{"get banned/" + uid, "get version/version"}));

    // The title went away with the start; what the game needs stayed.
    EXPECT_FALSE(inTitle());
    EXPECT_EQ(player->started, 1);
    EXPECT_TRUE(record().started);
    EXPECT_GT(record().readyFrames, 0);
    frames(3);
    ASSERT_NE(Database::Instance(), nullptr);
    EXPECT_NE(app().find<TimeServer>(), nullptr);
    EXPECT_TRUE(keptRoot("Offline").activeInHierarchy());
    // The check found by type is the very one on the kept root, so starting the game has not put
    // another in front of it.
    EXPECT_EQ(app().find<NetworkCheck>(), keptRoot("Offline").get<NetworkCheck>());
    EXPECT_EQ(manager().uid, uid);
    EXPECT_EQ(manager().playerName, "Alice");
    EXPECT_EQ(auth().uid, uid);
    Firebase_Log* log = app().find<Firebase_Log>();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->enabled());
    EXPECT_EQ(log->userId, uid);
    EXPECT_TRUE(banCheck().isActiveAndEnabled());
    EXPECT_TRUE(versionCheck().isActiveAndEnabled());
    EXPECT_FALSE(banCheck().shown());
    EXPECT_FALSE(versionCheck().shown());

    // Signed in before "UI" was built, so the record's creation sent the sign-in event.
    const auto logins = analytics->named("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].userId, uid);
    // Sign-in comes ahead of whatever else the game logs, so it must be the first event of the
    // run.
    EXPECT_EQ(analytics->events.front().name, "login");

    const std::string line = FormatGameSummary(CollectGameSummary(app(), nullptr));
    EXPECT_NE(line.find("\nstart-up: finished in " + std::to_string(record().readyFrames) +
                        " frames, consent asked, game started\n"),
              std::string::npos)
        << line;
}

TEST_F(TitleRun, ASecondStartPassesConsentInItsFirstFrame) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    launch();
    ASSERT_TRUE(stepUntil([&] { return processText() == T("Process/process_2"); }));
    // One frame is enough to leave the consent step, because the answer stored by the first launch
    // is found at once.
    frames(1);
    EXPECT_EQ(processText(), T("Process/process_3"));
    EXPECT_FALSE(record().consentShown);
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    // Taps are counted per launch, so the tap of the first start is not in this number.
    EXPECT_EQ(player->agreed, 0);
}

TEST_F(TitleRun, WithoutAnAnswerTheChainWaitsAtConsent) {
    // Nobody taps in this run, so the consent screen stays up until the test clicks the button
    // itself.
    withPlayer = false;
    launch();
    frames(60);
    EXPECT_EQ(processText(), T("Process/process_2"));
    Legal* legal = app().find<Legal>();
    ASSERT_NE(legal, nullptr);
    EXPECT_TRUE(legal->shown());
    EXPECT_EQ(store->getInt("legal", 0), 0);
    const std::string summary = FormatGameSummary(CollectGameSummary(app(), nullptr));
    EXPECT_NE(summary.find("\nstart-up: stopped at the consent after 60 frames, consent asked (consent screen)\n"),
              std::string::npos)
        << summary;
    // The same tap the player makes.
    button(titleRoot("Legal"), "Agree")->click();
    // Reaching kSteps means the last step is done and the title waits for its start button; the
    // game itself is not running yet.
    ASSERT_TRUE(stepUntil([&] { return sm()->step() == SystemManager::kSteps; }));
    EXPECT_FALSE(legal->shown());
}

// ---- the chain's order ----

TEST_F(TitleRun, OnlyTheRunningStepsFlagMovesTheChain) {
    withPlayer = false;
    launch();
    // Steps count from zero, so step 1 is the consent with the text process_2. The pointer is
    // tested first because the wait may ask before the title has built its manager.
    ASSERT_TRUE(stepUntil([&] { return sm() && sm()->step() == 1; }));
    // A flag of a later step raised early is taken and does not skip ahead.
    versionCheck().sw_firebase_VersionCheck = true;
    frames(2);
    EXPECT_EQ(sm()->step(), 1);
    EXPECT_EQ(processText(), T("Process/process_2"));
    EXPECT_FALSE(versionCheck().sw_firebase_VersionCheck);

    button(titleRoot("Legal"), "Agree")->click();
    ASSERT_TRUE(stepUntil([&] { return sm()->step() == SystemManager::kSteps; }));
    // Taken once the chain is done, so that a ban or version read started again by the flags below
    // would show up as a longer list.
    const Names reads = svc.documents->cues.calls();
    // Finished steps raising their flags again move nothing back and start nothing again.
    auth().sw_firebaseAuth = true;
    keptRoot("Offline").get<NetworkCheck>()->sw_networkCheck = true;
    frames(3);
    EXPECT_EQ(processText(), T("Process/process_7"));
    EXPECT_EQ(sm()->step(), SystemManager::kSteps);
    EXPECT_FALSE(auth().sw_firebaseAuth);
    EXPECT_EQ(svc.documents->cues.calls(), reads);
    EXPECT_TRUE(sm()->startButton->activeSelf());
}

TEST_F(TitleRun, TheStartButtonWorksOnce) {
    // The scripted player still agrees to the consent but leaves the start button alone, which
    // keeps the title open at its last step.
    pressStart = false;
    launch();
    ASSERT_TRUE(stepUntil([&] { return sm() && sm()->step() == SystemManager::kSteps; }));
    eng::Button* start = sm()->startButton->get<eng::Button>();
    start->click();
    start->click();  // the same frame: the button is already off
    std::vector<std::string> loaded;
    for (eng::Scene* s : app().scenes().loaded()) loaded.push_back(s->name());
    // Listed before another frame runs. The exact list would show "UI" or "Map" twice if the
    // second click had loaded them again, and the title's scene if it were still there.
    EXPECT_EQ(loaded, (Names{"KeepAlive", "UI", "Map"}));
    frames(2);
    EXPECT_TRUE(inGame());
}

TEST_F(TitleRun, TheAccountButtonIsHiddenForAPlatformPlayer) {
    pressStart = false;
    launch();
    ASSERT_TRUE(stepUntil([&] { return sm() && sm()->step() == SystemManager::kSteps; }));
    EXPECT_FALSE(sm()->accountConnectButton->activeSelf());
}

// ---- steps that cannot complete ----

TEST_F(TitleRun, UnavailableServicesShowTheirScreenWithQuit) {
    // The services answer, but as unavailable, so the chain holds at its third text and offers
    // only the way out. Sixty frames give it time to move on wrongly.
    launch([&] { svc.readiness->available = false; });
    frames(60);
    EXPECT_EQ(processText(), T("Process/process_3"));
    EXPECT_FALSE(inGame());
    const std::string summary = FormatGameSummary(CollectGameSummary(app(), nullptr));
    EXPECT_NE(
        summary.find("\nstart-up: stopped at the online services after 60 frames, consent asked (services screen)\n"),
        std::string::npos)
        << summary;
    button(titleRoot("Firebase_Init"), "Quit")->click();
    EXPECT_TRUE(app().quitRequested());
}

TEST_F(TitleRun, AFailedSignInOffersTheRetryWhoseButtonGoesOn) {
    // Only one failure is queued. The first credential call uses it up, so the call made by the
    // retry button gets through.
    launch([&] { svc.signIn->cues.push("credential", Cue::fail()); });
    ASSERT_TRUE(stepUntil([&] { return shownPanels() == Names{"reGPGSPanel"}; }));
    frames(30);
    EXPECT_EQ(processText(), T("Process/process_4"));
    EXPECT_FALSE(inGame());
    eng::Button* retry = button(*keptRoot("Firebase_Auth").findChild("reGPGSPanel"), "Button");
    ASSERT_NE(retry, nullptr);
    retry->click();
    EXPECT_TRUE(shownPanels().empty());
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    EXPECT_EQ(svc.signIn->cues.calls(), (Names{"credential play-games", "credential play-games"}));
    // The failed attempt sends no sign-in event; only the one that succeeded does.
    EXPECT_EQ(analytics->named("login").size(), 1u);
}

TEST_F(TitleRun, AGuestLinksGameCenterFromTheTitleAndTheChainStaysWhereItIs) {
    platform = plat::PlatformKind::IPhone;
    pressStart = false;
    // A single failure sends the start down the guest path; the link attempted later finds no cue
    // left and succeeds.
    launch([&] { svc.gameCenter->cues.push("signInLocal", Cue::fail()); });
    ASSERT_TRUE(stepUntil([&] { return shownPanels() == Names{"guestPanel"}; }));
    // The button stays hidden while the guest question is open and appears once the chain has
    // ended with a guest.
    EXPECT_FALSE(sm()->accountConnectButton->activeSelf());
    button(*keptRoot("Firebase_Auth").findChild("guestPanel"), "Button")->click();
    ASSERT_TRUE(stepUntil([&] { return sm()->step() == SystemManager::kSteps; }));
    EXPECT_EQ(store->getInt("guest", 0), 1);
    EXPECT_TRUE(manager().guest);
    EXPECT_TRUE(sm()->accountConnectButton->activeSelf());
    const std::string uid = manager().uid;
    const Names reads = svc.documents->cues.calls();

    // The link, through the title's button: Game Center is there this time.
    sm()->accountConnectButton->get<eng::Button>()->click();
    ASSERT_TRUE(stepUntil([&] { return shownPanels() == Names{"connectCompletePanel"}; }));
    // The default here is 1, so a missing key would fail: the link has to write the 0. The
    // manager's own guest flag is a separate value and keeps its state until the run ends.
    EXPECT_EQ(store->getInt("guest", 1), 0);
    // The button is hidden by the next frame, not by the link itself, so one frame must pass
    // before the check.
    frames(1);
    EXPECT_FALSE(sm()->accountConnectButton->activeSelf());
    EXPECT_EQ(processText(), T("Process/process_7")) << "the sign-in's flag raised again moves nothing back";
    EXPECT_EQ(svc.documents->cues.calls(), reads) << "the ban check is not run again";
    EXPECT_EQ(manager().uid, uid);
    EXPECT_TRUE(manager().guest) << "stays set for the run";
    button(*keptRoot("Firebase_Auth").findChild("connectCompletePanel"), "Button")->click();
    EXPECT_TRUE(shownPanels().empty());

    sm()->startButton->get<eng::Button>()->click();
    frames(2);
    EXPECT_TRUE(inGame());
}

// ---- the ban check ----

struct BanCase {
    // One row of the ban table. The name becomes the suffix of the test's name, so it must be
    // unique and hold only letters, digits or underscores.
    const char* name;
    const char* reason;  // as the back office stores it
    const char* term;    // the reason's line
};
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the same namespace as
// BanCase. Without it the parameter would be printed as raw bytes, here pointer values that tell a
// reader nothing.
void PrintTo(const BanCase& c, std::ostream* os) { *os << c.name; }
// The last row holds a reason the game has no line for: "spite" ends at the term with nothing
// after the underscore, so the screen still gives some reason.
const BanCase kBans[] = {
    {"Refund", "refund", "Banned/banned_Refund"},
    {"Cheat", "cheat", "Banned/banned_Cheat"},
    {"UnknownReason", "spite", "Banned/banned_"},
};

class BannedPlayer : public TitleRun, public ::testing::WithParamInterface<BanCase> {};

TEST_P(BannedPlayer, EndsOnTheBanScreenWithTheReasonAndTheUserIdAndNeverStarts) {
    const BanCase& c = GetParam();
    launch();
    // The first start is needed to learn the user id, which is the key the ban is stored under.
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    const std::string uid = manager().uid;
    ban(uid, c.reason);  // banned since the last start

    launch();
    ASSERT_TRUE(stepUntil([&] { return banCheck().shown(); }));
    // Long enough for the chain to go on if it could; the screen has to be where it ends.
    frames(120);
    EXPECT_FALSE(inGame());
    // The line under the screen says why the start stopped, not "Checking the account...".
    EXPECT_EQ(processText(), T("Banned/banned_Text"));
    EXPECT_FALSE(sm()->startButton->activeSelf());
    EXPECT_EQ(banCheck().bannedUid, uid);
    // Three lines: the general text, the line of the reason, then the user id. For "refund" the
    // middle one is the text of Banned/banned_Refund.
    EXPECT_EQ(banCheck().banText->text(), T("Banned/banned_Text") + "\n" + T(c.term) + "\nUID : " + uid);
    // A term without a text comes back as its own key, so equality would mean that the line is not
    // shipped.
    EXPECT_NE(T(c.term), c.term) << "every reason line is a shipped text";
    // The first launch did read the version. The zero holds because calls are recorded per launch,
    // and a ban stops the chain before that read.
    EXPECT_EQ(countCalls(svc.documents->cues, "get version/version"), 0);
    const std::string summary = FormatGameSummary(CollectGameSummary(app(), nullptr));
    EXPECT_NE(summary.find("start-up: stopped at the ban check after "), std::string::npos) << summary;
    EXPECT_NE(summary.find("(ban screen)"), std::string::npos) << summary;
}
INSTANTIATE_TEST_SUITE_P(Reasons, BannedPlayer, ::testing::ValuesIn(kBans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleRun, TheBanScreenTextIsInThePlayersLanguage) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    const std::string uid = manager().uid;
    ban(uid, "refund");
    // Changed between two starts, so the second launch has to pick the language up from the store.
    store->setString("language", "ko");
    launch();
    ASSERT_TRUE(stepUntil([&] { return banCheck().shown(); }));
    // The words are written out because a comparison through T would follow whatever language is
    // in force and pass even in the wrong one.
    EXPECT_EQ(banCheck().banText->text(), "이 계정은 이용이 정지되었습니다.\n사유: 환불 악용\nUID : " + uid);
}

// The hourly re-read during play: a ban found quits, with what was played saved first.
TEST_F(TitleRun, ABanFoundByTheHourlyRecheckSavesTheRecordAndQuits) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    frames(2);
    const UtcTime t0 = BuildDate() + std::chrono::days{5};
    // The hour is counted from the first time that a frame sees. Without the frame below, the
    // later jump would itself be taken as the start of the hour and no re-check would follow.
    TimeServer::Instance()->SetServerTime(t0);
    frames(1);  // the first hour starts now
    // Past level 100 the record is no longer saved every frame; the quit must save it itself.
    Database::Instance()->stat_Lv = 500;
    frames(1);
    // Set after a frame has already run at the high level, so the saving of every frame is over
    // and this amount can reach the store only through the save made on quitting.
    Database::Instance()->cash = 4321;
    ban(manager().uid, "cheat");

    TimeServer::Instance()->SetServerTime(t0 + 59min);
    frames(3);
    EXPECT_FALSE(app().quitRequested()) << "not an hour yet";
    TimeServer::Instance()->SetServerTime(t0 + 61min);
    // 59 minutes was too early and 61 is past the hour; the small limit demands that the quit
    // follows almost at once.
    ASSERT_TRUE(stepUntil([&] { return app().quitRequested(); }, 5));
    EXPECT_FALSE(banCheck().shown()) << "no screen, the game just ends";

    // The next start reads what was saved.
    eng::App again(eng::App::headless({.frameSeconds = kFrame}));
    again.setService<eng::KeyValueStore>(store);
    ASSERT_TRUE(StartGame(again));
    EXPECT_EQ(Database::Instance()->cash, 4321);
}

TEST_F(TitleRun, AnHourlyRecheckThatFindsNoBanChangesNothing) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    const UtcTime t0 = BuildDate() + std::chrono::days{5};
    TimeServer::Instance()->SetServerTime(t0);
    frames(1);
    TimeServer::Instance()->SetServerTime(t0 + 61min);
    frames(3);
    // One read belongs to the start and one to the re-check. The count shows that the re-check did
    // run, without which the two lines below would prove nothing.
    EXPECT_EQ(countCalls(svc.documents->cues, "get banned/" + manager().uid), 2);
    EXPECT_FALSE(app().quitRequested());
    EXPECT_TRUE(inGame());
}

TEST_F(TitleRun, AFailedBanReadIsRetriedWithABackOffWhileTheRetryTextShows) {
    launch([&] {
        // The cue is for any "get", whatever its path. Both failures land on the ban because its
        // read comes first and the version is not asked for until the ban check has passed.
        svc.documents->cues.push("get", Cue::fail());
        svc.documents->cues.push("get", Cue::fail());
    });
    ASSERT_TRUE(stepUntil([&] { return retryText().gameObject().activeInHierarchy(); }));
    const double firstFailure = app().time().unscaledTime;
    // The notice carries the wait in seconds: 2 after the first failure and 4 after the second,
    // doubling each time.
    EXPECT_EQ(retryText().text(), RetryNotice(T("Banned/banned_Retry"), 2));
    EXPECT_EQ(processText(), T("Process/process_5"));
    const std::string uid = manager().uid;
    const std::string read = "get banned/" + uid;

    ASSERT_TRUE(stepUntil([&] { return countCalls(svc.documents->cues, read) == 2; }, 200));
    // Measured on unscaled time from the frame where the notice was first seen; the tolerance
    // covers the length of the frames around it.
    EXPECT_NEAR(app().time().unscaledTime - firstFailure, 2.0, 0.05);
    ASSERT_TRUE(stepUntil([&] { return retryText().gameObject().activeInHierarchy(); }));
    const double secondFailure = app().time().unscaledTime;
    EXPECT_EQ(retryText().text(), RetryNotice(T("Banned/banned_Retry"), 4));
    ASSERT_TRUE(stepUntil([&] { return countCalls(svc.documents->cues, read) == 3; }, 400));
    EXPECT_NEAR(app().time().unscaledTime - secondFailure, 4.0, 0.05);

    // The third read answers: the retry text goes and the chain goes on.
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    EXPECT_EQ(countCalls(svc.documents->cues, read), 3);
}

// ---- the version check ----

TEST_F(TitleRun, AnOutdatedBuildShowsTheUpdateScreenWhoseButtonOpensTheStorePage) {
    // Two parts are enough for a version: "99.0" is read as newer than the build, just as "99.0.0"
    // is in the re-check test.
    launch([&] { setStoreVersion("99.0"); });
    ASSERT_TRUE(stepUntil([&] { return versionCheck().shown(); }));
    frames(120);
    EXPECT_FALSE(inGame());
    EXPECT_EQ(processText(), T("Version/version_Text"));  // not "Checking the game version..."
    // Nothing is accepted while the store asks for a newer build, which leaves this field empty.
    EXPECT_TRUE(versionCheck().acceptedVersion.empty());
    EXPECT_NE(FormatGameSummary(CollectGameSummary(app(), nullptr)).find("(update screen)"), std::string::npos);

    eng::Button* update = button(keptRoot("Firebase_VersionCheck"), "Update");
    ASSERT_NE(update, nullptr);
    update->click();
    ASSERT_EQ(pages->opened.size(), 1u);
    EXPECT_EQ(pages->opened[0], StorePageUrl(app()));
    EXPECT_TRUE(pages->opened[0].starts_with("file:///")) << pages->opened[0];
    EXPECT_TRUE(pages->opened[0].ends_with("/web/store.html")) << pages->opened[0];
    // The address is a setting.
    store->setString(kStorePageKey, "https://store.example.org/vellumcairn");
    // The same button is pressed again without a restart: the address is looked up at each click,
    // and opening the page does not use the screen up.
    update->click();
    EXPECT_EQ(pages->opened.back(), "https://store.example.org/vellumcairn");
}

TEST_F(TitleRun, AStoreVersionThatIsNotAVersionIsAFailedReadRetriedUntilItIs) {
    launch([&] { setStoreVersion("1.x"); });
    ASSERT_TRUE(stepUntil([&] { return retryText().gameObject().activeInHierarchy(); }));
    EXPECT_EQ(processText(), T("Process/process_6"));
    EXPECT_EQ(retryText().text(), RetryNotice(T("Version/version_Retry"), 2));
    // Text that cannot be read as a version must not pass for a newer one, or a slip in the stored
    // value would lock players out behind the update screen.
    EXPECT_FALSE(versionCheck().shown());
    // Corrected during the wait of two seconds, so the second read gets it. A store version equal
    // to the build's own counts as current.
    setStoreVersion(ApplicationVersion());
    ASSERT_TRUE(stepUntil([&] { return inGame(); }, 200));
    EXPECT_EQ(countCalls(svc.documents->cues, "get version/version"), 2);
}

TEST_F(TitleRun, AnHourlyRecheckThatFindsANewerVersionShowsTheUpdateScreenOverTheGame) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    const UtcTime t0 = BuildDate() + std::chrono::days{5};
    TimeServer::Instance()->SetServerTime(t0);
    frames(1);
    setStoreVersion("99.0.0");
    TimeServer::Instance()->SetServerTime(t0 + 61min);
    // Unlike a ban found by the re-check, which quits, a newer version puts up its screen and
    // leaves the game loaded beneath.
    ASSERT_TRUE(stepUntil([&] { return versionCheck().shown(); }, 5));
    // The screen lives on a kept root outside the "UI" scene, so only its sort order puts it in
    // front. It must be strictly higher than each of the four canvases, the fade included.
    const int order = keptRoot("Firebase_VersionCheck").get<eng::Canvas>()->sortOrder();
    for (const char* root : {"HUD", "Menu", "Message", "Fade"})
        EXPECT_GT(order, app().scenes().find("UI")->findRoot(root)->get<eng::Canvas>()->sortOrder()) << root;
}

}  // namespace
