/*
 * Checks how guests and platform players become accounts, and how a guest is linked to a platform
 * player without losing its id. A test usually signs a platform account in on the device, turns it
 * into a credential and hands that to the sign-in service, which finds or makes the user.
 * Credentials serve once, so tests ask for a new one before each further attempt unless reuse is
 * the point. The platform accounts and the sign-in service work over the same database, where
 * grants, links and the session are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/local_services.h"
#include "tests/platform/services_fixture.h"

namespace {

using plat::Provider;
using plat::ServiceError;
using services_test::Got;
using services_test::LocalServicesTest;

// The cast is needed because `isalnum` is undefined for negative char values. An empty string
// passes, so the length is checked separately.
bool isAlphanumeric(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

class SignInServiceTest : public LocalServicesTest {
protected:
    // A platform account of `name`, signed in on the device, as a phone would hold one.
    std::shared_ptr<plat::LocalPlatformAccount> account(Provider p, const std::string& name) {
        auto a = std::make_shared<plat::LocalPlatformAccount>(p, name, db, queue);
        a->setDebugLog(true);
        // Asked for before the sign-in, because without it a Play Games sign-in succeeds but
        // leaves the code empty.
        a->configure({.requestServerAuthCode = true});
        a->activate();
        Got<plat::Completion> got;
        a->signInLocal(got.callback());
        queue.drain();
        EXPECT_TRUE(got.answer && got.answer->ok());
        return a;
    }
    plat::Credential credentialOf(plat::LocalPlatformAccount& a) {
        // A Play Games code is already there from the local sign-in, while a Game Center
        // credential has to be requested and arrives through the queue.
        if (a.provider() == Provider::PlayGames) return {Provider::PlayGames, a.serverAuthCode()};
        Got<plat::Answer<plat::Credential>> got;
        a.requestCredential(got.callback());
        queue.drain();
        EXPECT_TRUE(got.answer && got.answer->ok());
        return got.answer ? got.answer->value : plat::Credential{};
    }
    plat::Answer<plat::User> signInWith(const plat::Credential& c) {
        Got<plat::Answer<plat::User>> got;
        signIn->signInWithCredential(c, got.callback());
        queue.drain();
        return got.answer.value_or(plat::Answer<plat::User>{});
    }
    // Links to whoever is signed in at the moment, so a test must sign a user in first unless it
    // expects NotSignedIn.
    plat::Answer<plat::User> link(const plat::Credential& c) {
        Got<plat::Answer<plat::User>> got;
        signIn->linkWithCredential(c, got.callback());
        queue.drain();
        return got.answer.value_or(plat::Answer<plat::User>{});
    }
};

TEST_F(SignInServiceTest, AGuestKeepsOneRandomIdAcrossSignInsAndRuns) {
    const auto file = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "services" / "guest" / "services.db";
    // A file left by an earlier run would still hold its guest, and the check for no current user
    // would fail.
    std::filesystem::remove_all(file.parent_path());
    db = open(file.string());
    // Built again because the fixture's own service was made over the in-memory database.
    signIn = std::make_shared<plat::LocalSignInService>(db, queue, true);

    EXPECT_FALSE(signIn->currentUser());
    const std::string uid = signInAsGuest();
    EXPECT_EQ(uid.size(), plat::LocalSignInService::kUidLength);
    EXPECT_TRUE(isAlphanumeric(uid)) << uid;
    EXPECT_EQ(signInAsGuest(), uid);

    // The next run of the game: the device still has its guest, before any call.
    signIn.reset();
    // Service and database are both let go before the file is reopened, so the new service can
    // know the guest only from what was stored.
    db.reset();
    db = open(file.string());
    signIn = std::make_shared<plat::LocalSignInService>(db, queue, true);
    ASSERT_TRUE(signIn->currentUser());
    EXPECT_EQ(signIn->currentUser()->uid, uid);
    EXPECT_TRUE(signIn->currentUser()->anonymous);
    EXPECT_EQ(signInAsGuest(), uid);

    // Another device (another file) is another guest.
    signIn = std::make_shared<plat::LocalSignInService>(open(), queue, true);
    // `open()` without a path gives a fresh database, which has no guest to return to.
    EXPECT_NE(signInAsGuest(), uid);
}

TEST_F(SignInServiceTest, APlatformPlayerIsOneAccountWhateverTheCode) {
    auto alice = account(Provider::PlayGames, "Alice");
    const auto first = signInWith(credentialOf(*alice));
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(first.value.displayName, "Alice");
    EXPECT_FALSE(first.value.anonymous);
    EXPECT_EQ(first.value.providers, std::vector<Provider>{Provider::PlayGames});
    EXPECT_EQ(signIn->currentUser()->uid, first.value.uid);

    auto aliceAgain = account(Provider::PlayGames, "Alice");
    // Two sign-ins of one player give different codes but reach the same account, so the code
    // itself is not what identifies the player.
    EXPECT_NE(aliceAgain->serverAuthCode(), alice->serverAuthCode());
    EXPECT_EQ(signInWith(credentialOf(*aliceAgain)).value.uid, first.value.uid);

    auto bob = account(Provider::PlayGames, "Bob");
    const auto other = signInWith(credentialOf(*bob));
    ASSERT_TRUE(other.ok());
    EXPECT_NE(other.value.uid, first.value.uid);
    // Signing in while Alice is current replaces her; the last successful sign-in is the current
    // user.
    EXPECT_EQ(signIn->currentUser()->uid, other.value.uid);

    // Game Center's Alice is a player of another platform: an account of her own.
    auto gcAlice = account(Provider::GameCenter, "Alice");
    // Accounts are found by platform and player together: Play Games with "Alice" and Game Center
    // with "Alice" are two keys.
    EXPECT_NE(signInWith(credentialOf(*gcAlice)).value.uid, first.value.uid);
}

TEST_F(SignInServiceTest, ACredentialIsCheckedAndServesOnce) {
    auto alice = account(Provider::PlayGames, "Alice");
    auto gc = account(Provider::GameCenter, "Alice");
    const plat::Credential code = credentialOf(*alice);
    const plat::Credential gcCredential = credentialOf(*gc);
    // Platform and player are real ones here, which leaves the expiry as the reason to refuse it.
    ASSERT_TRUE(db->addGrant("stale", {Provider::PlayGames, "Alice", "Alice", 1}));  // expired in 1970

    struct Bad {
        const char* name;
        plat::Credential credential;
    };
    // The third case is a genuine, unused Game Center secret presented as a Play Games one, so
    // being known is not enough: the provider must match too.
    const Bad bad[] = {
        {"made up", {Provider::PlayGames, "0123456789abcdefABCDEF0123456789abcdefAB"}},
        {"empty", {Provider::PlayGames, ""}},
        {"another provider's", {Provider::PlayGames, gcCredential.secret}},
        {"expired", {Provider::PlayGames, "stale"}},
    };
    for (const Bad& b : bad) {
        const auto r = signInWith(b.credential);
        EXPECT_TRUE(r.failed()) << b.name;
        EXPECT_EQ(r.error, ServiceError::InvalidCredential) << b.name;
    }
    // Four refusals in a row must not have signed anyone in.
    EXPECT_FALSE(signIn->currentUser());

    // Alice's own code still works after the refusals, and its first success is what uses it up.
    ASSERT_TRUE(signInWith(code).ok());
    EXPECT_EQ(signInWith(code).error, ServiceError::InvalidCredential) << "a used code was accepted again";
}

TEST_F(SignInServiceTest, PlayGamesNeedsActivationAndIssuesACodeOnlyWhenAsked) {
    // Made directly rather than through `account()`, which would configure and activate it.
    plat::LocalPlatformAccount idle(Provider::PlayGames, "Alice", db, queue);
    Got<plat::Completion> notActive;
    idle.signInLocal(notActive.callback());
    queue.drain();
    // The refusal also comes as an answer through the queue, and leaves the account signed out
    // with an empty name.
    EXPECT_EQ(notActive.answer->error, ServiceError::Unavailable);
    EXPECT_FALSE(idle.signedInLocal());
    EXPECT_EQ(idle.displayName(), "");

    idle.activate();
    Got<plat::Completion> plain;
    idle.signInLocal(plain.callback());
    queue.drain();
    EXPECT_TRUE(plain.answer->ok());
    EXPECT_EQ(idle.displayName(), "Alice");
    EXPECT_EQ(idle.serverAuthCode(), "") << "no code was asked for";
}

TEST_F(SignInServiceTest, LinkingKeepsTheGuestsIdAndItsDocuments) {
    // The document is stored under the guest's user id, so it stays the player's only if linking
    // keeps that id.
    const std::string guest = signInAsGuest();
    ASSERT_TRUE(write("rank", guest, plat::Document().add("stage", std::int64_t(12))).ok());

    auto gc = account(Provider::GameCenter, "Alice");
    const auto linked = link(credentialOf(*gc));
    ASSERT_TRUE(linked.ok()) << linked.message;
    EXPECT_EQ(linked.value.uid, guest);
    EXPECT_FALSE(linked.value.anonymous);
    // The guest had no platform name; linking gives the account the one of the Game Center player.
    EXPECT_EQ(linked.value.displayName, "Alice");
    EXPECT_EQ(linked.value.providers, std::vector<Provider>{Provider::GameCenter});
    EXPECT_EQ(signIn->currentUser()->uid, guest);
    EXPECT_TRUE(write("rank", guest, plat::Document().add("stage", std::int64_t(13))).ok());

    // Later sign-ins with that Game Center player land on the same account.
    EXPECT_EQ(signInWith(credentialOf(*gc)).value.uid, guest);
    // The same platform account again, or a second one of that platform: refused.
    EXPECT_EQ(link(credentialOf(*gc)).error, ServiceError::ProviderAlreadyLinked);
    // Bob's Game Center account belongs to nobody yet and is still refused: the limit is one
    // account per platform for each user.
    auto gcBob = account(Provider::GameCenter, "Bob");
    EXPECT_EQ(link(credentialOf(*gcBob)).error, ServiceError::ProviderAlreadyLinked);
}

TEST_F(SignInServiceTest, APlatformAccountOfAnotherUserIsNotLinked) {
    auto gc = account(Provider::GameCenter, "Alice");
    const std::string owner = signInWith(credentialOf(*gc)).value.uid;
    ASSERT_FALSE(owner.empty());

    // The device later plays as a new guest, which then tries to take Alice's Game Center account.
    ASSERT_TRUE(db->setSessionUid("nobody-yet"));
    // The stored session now names an id that has no account, so this makes a new guest instead of
    // answering Alice's account.
    const std::string guest = signInAsGuest();
    ASSERT_NE(guest, owner);
    // A new credential, since the first was used up by the sign-in above and would be refused for
    // that instead.
    const auto r = link(credentialOf(*gc));
    EXPECT_EQ(r.error, ServiceError::CredentialAlreadyInUse);
    ASSERT_TRUE(signIn->currentUser());
    // A refused link changes nothing for the guest: same id, still anonymous, and not switched to
    // the owner's account.
    EXPECT_EQ(signIn->currentUser()->uid, guest);
    EXPECT_TRUE(signIn->currentUser()->anonymous);
}

TEST_F(SignInServiceTest, LinkingWithoutAUserIsRefused) {
    auto gc = account(Provider::GameCenter, "Alice");
    // The credential is good; what is lacking is a signed-in user to link it to.
    EXPECT_EQ(link(credentialOf(*gc)).error, ServiceError::NotSignedIn);
    Got<plat::Answer<plat::Credential>> none;
    // Never signed in on the device, so the platform account itself has no player to issue a
    // credential for.
    plat::LocalPlatformAccount offline(Provider::GameCenter, "Alice", db, queue);
    offline.requestCredential(none.callback());
    queue.drain();
    EXPECT_EQ(none.answer->error, ServiceError::NotSignedIn);
}

// With every debug log on, the log tells what happened and nothing that would let someone act as the
// player: no user id, no code, no credential.
TEST_F(SignInServiceTest, TheLogNeverCarriesIdsCodesOrCredentials) {
    std::vector<std::string> lines;
    // The sink writes into the local `lines`, so it has to be taken out again before this test
    // returns.
    eng::log::setSink([&](eng::log::Level, std::string_view category, std::string_view message) {
        lines.push_back(std::string(category) + ": " + std::string(message));
    });
    std::vector<std::string> secrets;
    secrets.push_back(signInAsGuest());
    auto gc = account(Provider::GameCenter, "Alice");
    const plat::Credential gcCredential = credentialOf(*gc);
    secrets.push_back(gcCredential.secret);
    link(gcCredential);
    link(gcCredential);  // refused: used up
    auto pg = account(Provider::PlayGames, "Bob");
    secrets.push_back(pg->serverAuthCode());
    secrets.push_back(signInWith(credentialOf(*pg)).value.uid);
    // Removed before the assertions below, since a failing ASSERT returns from the test at once
    // and would leave the sink pointing at a dead vector.
    eng::log::setSink({});

    // Without a minimum, a silent log would pass the search below without proving anything.
    ASSERT_GE(lines.size(), 5u) << "the debug log was expected to say something";
    for (const std::string& line : lines)
        for (const std::string& secret : secrets) {
            // Searching for an empty string matches at position 0 of any line, so a secret that
            // was never obtained is reported here rather than as a leak.
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
}

}  // namespace
