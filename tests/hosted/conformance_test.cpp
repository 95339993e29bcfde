// The service interfaces (sign-in, platform account, document database, readiness) as the game
// relies on them, run on the local implementation over services.db and on the hosted one against a
// real PostgreSQL server: both must give the same outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosted/hosted_services.h"
#include "platform/local_services.h"
#include "platform/services_db.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

using hosted_test::Got;
using plat::Direction;
using plat::Document;
using plat::Provider;
using plat::ServiceError;

// Runs the same typed tests once per backend, so the tests hold no branch on which one is in use.
// Each backend struct offers the same members: a printable name, the built services and a maker of
// platform accounts that work on the same database as those services. The fixture owns the
// main-thread queue and turns every callback call into a plain return value by pumping it. A
// platform account is signed in locally first, its credential is then exchanged or linked through
// the sign-in service, and document writes go out as whoever that leaves signed in.
struct LocalBackend {
    static constexpr const char* kName = "local";
    eng::MainThreadQueue& queue;
    std::shared_ptr<plat::ServicesDb> db;
    std::shared_ptr<plat::OnlineServices> services;

    // The opened database is kept as a member because account() hands the same one to every
    // platform account, so a code issued there can be redeemed by the services.
    explicit LocalBackend(eng::MainThreadQueue& q) : queue(q) {
        std::string error;
        db = plat::ServicesDb::open({}, error);
        EXPECT_TRUE(db) << error;
        services = plat::BuildLocalServices(db, "", {.debugLog = false}, queue);
    }
    std::shared_ptr<plat::PlatformAccount> account(Provider p, const std::string& name) {
        return std::make_shared<plat::LocalPlatformAccount>(p, name, db, queue);
    }
};

struct HostedBackend {
    static constexpr const char* kName = "hosted";
    eng::MainThreadQueue& queue;
    std::shared_ptr<plat::hosted::Link> link;
    std::shared_ptr<plat::OnlineServices> services;

    // A failure here leaves `services` null. A constructor cannot use the ASSERT macros, so the
    // failure is recorded and SetUp stops the test.
    explicit HostedBackend(eng::MainThreadQueue& q) : queue(q) {
        std::string error;
        auto db = hosted_test::TestDatabase::make(error);
        if (!db) {
            ADD_FAILURE() << error;
            return;
        }
        services = plat::OpenHostedServices({.url = db->playerUrl, .debugLog = false}, queue);
        // The platform accounts share this Link object, built on the same URL as the services, so
        // a code obtained through it is redeemed against the same database.
        link = std::make_shared<plat::hosted::Link>(db->playerUrl, plat::pg::Limits{}, queue);
    }
    std::shared_ptr<plat::PlatformAccount> account(Provider p, const std::string& name) {
        return std::make_shared<plat::HostedPlatformAccount>(p, name, link);
    }
};

template <class Backend>
class ServicesConformance : public ::testing::Test {
protected:
    // Declared before `backend`, which keeps a reference to it: the queue is built first and
    // destroyed last.
    eng::MainThreadQueue queue;
    Backend backend{queue};
    // A fatal failure in SetUp keeps the test body from running, so signIn() and docs() never
    // dereference null services.
    void SetUp() override { ASSERT_TRUE(backend.services) << "the services could not be built"; }
    plat::SignInService& signIn() { return *backend.services->signIn; }
    plat::DocumentDatabase& docs() { return *backend.services->documents; }

    // Waits for the one answer of a call, which never comes inside the call.
    template <class A, class Call>
    A await(Call call) {
        Got<A> got;
        call(got.callback());
        // Answers must arrive through the queue. A backend that called back at once would already
        // show one call here, before anything was pumped.
        EXPECT_EQ(got.calls, 0) << "a completion ran inside the call";
        EXPECT_TRUE(hosted_test::pumpUntil(queue, [&] { return got.calls > 0; })) << "no answer";
        if (got.answer) return *got.answer;
        // With no answer in time the caller still gets a failed result to inspect. Both plain
        // completions and Answer types have Completion as themselves or as a base, so only that
        // part is overwritten and the value stays at its default.
        A none{};
        static_cast<plat::Completion&>(none) = plat::Completion::failure(ServiceError::Internal, "no answer");
        return none;
    }

    // Each call makes a new account object, so signing in twice under one name yields two accounts
    // of the same player, each with its own code. The server code is asked for in configure(),
    // before activation and sign-in, because credentialOf reads it from the account afterwards.
    std::shared_ptr<plat::PlatformAccount> signedInLocally(Provider p, const std::string& name) {
        auto a = backend.account(p, name);
        a->configure({.requestServerAuthCode = true});
        a->activate();
        const auto c = await<plat::Completion>([&](auto cb) { a->signInLocal(cb); });
        EXPECT_TRUE(c.ok()) << c.message;
        return a;
    }
    // A Play Games account already holds its code after sign-in, so it is read directly and
    // repeated calls do not ask for a new one. Other providers are asked for a credential, which
    // comes back as a completion.
    plat::Credential credentialOf(plat::PlatformAccount& a) {
        if (a.provider() == Provider::PlayGames) return {Provider::PlayGames, a.serverAuthCode()};
        auto got = await<plat::Answer<plat::Credential>>([&](auto cb) { a.requestCredential(cb); });
        EXPECT_TRUE(got.ok()) << got.message;
        return got.value;
    }
    plat::Answer<plat::User> signInWith(const plat::Credential& c) {
        return await<plat::Answer<plat::User>>([&](auto cb) { signIn().signInWithCredential(c, cb); });
    }
    // Adds the credential to the user already signed in, where signInWith switches to the account
    // the credential belongs to.
    plat::Answer<plat::User> link(const plat::Credential& c) {
        return await<plat::Answer<plat::User>>([&](auto cb) { signIn().linkWithCredential(c, cb); });
    }
    plat::Answer<plat::User> guest() {
        return await<plat::Answer<plat::User>>([&](auto cb) { signIn().signInAnonymously(cb); });
    }
    plat::Completion write(const std::string& collection, const std::string& id, Document d) {
        return await<plat::Completion>([&](auto cb) { docs().set(collection, id, d, cb); });
    }
    plat::Answer<plat::DocumentSnapshot> read(const std::string& collection, const std::string& id) {
        return await<plat::Answer<plat::DocumentSnapshot>>([&](auto cb) { docs().get(collection, id, cb); });
    }
    // Signs in as the Play Games player `name` and answers its user id.
    std::string signInAs(const std::string& name) {
        auto a = signedInLocally(Provider::PlayGames, name);
        auto u = signInWith(credentialOf(*a));
        EXPECT_TRUE(u.ok()) << u.message;
        return u.value.uid;
    }
};

// Puts kName in the suite name, so results read ServicesConformance/hosted instead of
// ServicesConformance/1.
struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};
using Backends = ::testing::Types<LocalBackend, HostedBackend>;
TYPED_TEST_SUITE(ServicesConformance, Backends, BackendNames);

TYPED_TEST(ServicesConformance, TheReadinessCheckAnswersAvailable) {
    // The fixture is a dependent base class in a typed test, so its members need `this->`, and
    // await needs `template` before its explicit type argument.
    auto r = this->template await<plat::Answer<plat::Readiness>>(
        [&](auto cb) { this->backend.services->readiness->checkDependencies(cb); });
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value, plat::Readiness::Available);
}

TYPED_TEST(ServicesConformance, AGuestGetsOneRandomIdAndKeepsIt) {
    EXPECT_FALSE(this->signIn().currentUser());
    auto first = this->guest();
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(first.value.uid.size(), 28u);
    // The cast matters because isalnum is undefined for a negative char.
    EXPECT_TRUE(std::all_of(first.value.uid.begin(), first.value.uid.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_TRUE(first.value.anonymous);
    // Asking again while the guest is signed in returns the same user and creates no second one.
    EXPECT_EQ(this->guest().value.uid, first.value.uid);
    ASSERT_TRUE(this->signIn().currentUser());
    EXPECT_EQ(this->signIn().currentUser()->uid, first.value.uid);
}

TYPED_TEST(ServicesConformance, APlatformPlayerKeepsItsAccountAndACodeIsGoodOnce) {
    auto a = this->signedInLocally(Provider::PlayGames, "Alice");
    EXPECT_EQ(a->displayName(), "Alice");
    const plat::Credential code = this->credentialOf(*a);
    auto first = this->signInWith(code);
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_FALSE(first.value.anonymous);
    EXPECT_EQ(first.value.displayName, "Alice");
    EXPECT_EQ(first.value.providers, std::vector<Provider>{Provider::PlayGames});

    // The first sign-in used this code up, so even the same player cannot present it again.
    auto again = this->signInWith(code);
    EXPECT_EQ(again.error, ServiceError::InvalidCredential);
    EXPECT_EQ(this->signInWith({Provider::PlayGames, "forged"}).error, ServiceError::InvalidCredential);
    // A Play Games code is no Game Center credential.
    auto b = this->signedInLocally(Provider::PlayGames, "Alice");
    // The code from `b` has not been used, so the refusal can only come from the wrong provider,
    // not from a spent code.
    EXPECT_EQ(this->signInWith({Provider::GameCenter, b->serverAuthCode()}).error, ServiceError::InvalidCredential);

    // A third account object brings a fresh code. The user id still matches the first, so identity
    // follows the player and not the code or the object.
    auto c = this->signedInLocally(Provider::PlayGames, "Alice");
    auto second = this->signInWith(this->credentialOf(*c));
    ASSERT_TRUE(second.ok()) << second.message;
    EXPECT_EQ(second.value.uid, first.value.uid);
    EXPECT_NE(this->signInAs("Bob"), first.value.uid);
}

// Linking turns the guest into a permanent account in place: the id stays, the anonymous flag goes
// and the provider is listed.
TYPED_TEST(ServicesConformance, AGuestLinkedToGameCenterKeepsItsId) {
    auto g = this->guest();
    ASSERT_TRUE(g.ok()) << g.message;
    auto gc = this->signedInLocally(Provider::GameCenter, "Carol");
    auto linked = this->link(this->credentialOf(*gc));
    ASSERT_TRUE(linked.ok()) << linked.message;
    EXPECT_EQ(linked.value.uid, g.value.uid);
    EXPECT_FALSE(linked.value.anonymous);
    EXPECT_EQ(linked.value.providers, std::vector<Provider>{Provider::GameCenter});
    // The same provider cannot be added twice, even with a newly requested credential of the same
    // player.
    EXPECT_EQ(this->link(this->credentialOf(*gc)).error, ServiceError::ProviderAlreadyLinked);
    // Game Center then signs in to the same account.
    auto back = this->signInWith(this->credentialOf(*gc));
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(back.value.uid, g.value.uid);
}

TYPED_TEST(ServicesConformance, ALinkOfAPlatformPlayerWithAnotherAccountIsRefused) {
    auto dave = this->signedInLocally(Provider::GameCenter, "Dave");
    const std::string daves = this->signInWith(this->credentialOf(*dave)).value.uid;
    // Dave is signed in here, not a guest, so this anonymous sign-in starts a new user instead of
    // returning the current one.
    auto g = this->guest();
    ASSERT_TRUE(g.ok()) << g.message;
    EXPECT_NE(g.value.uid, daves);
    EXPECT_EQ(this->link(this->credentialOf(*dave)).error, ServiceError::CredentialAlreadyInUse);
    // The refused link must leave the guest signed in and still anonymous, not switch to Dave's
    // account.
    EXPECT_TRUE(this->signIn().currentUser()->anonymous);
}

TYPED_TEST(ServicesConformance, NobodySignedInCannotLinkOrWrite) {
    // Signing in on the platform alone does not sign in to the service, so the credential is good
    // but there is no user to link it to.
    auto gc = this->signedInLocally(Provider::GameCenter, "Erin");
    EXPECT_EQ(this->link(this->credentialOf(*gc)).error, ServiceError::NotSignedIn);
    EXPECT_EQ(this->write("rank", "someone", Document().add("stage", std::int64_t(1))).error,
              ServiceError::NotSignedIn);
}

TYPED_TEST(ServicesConformance, APlayerWritesOnlyItsOwnDocumentsAndReadsThemTyped) {
    const std::string uid = this->signInAs("Frank");
    Document doc;
    // The values are picked to show a lost type or digit: the largest int64 does not survive a
    // trip through double, 3.0 could come back as an integer, and null and non-ASCII text must
    // stay as they are.
    doc.add("time", plat::textValue("2027-01-01 10:00:00"))
        .add("stage", std::int64_t(9223372036854775807))
        .add("half", 2.5)
        .add("whole", 3.0)
        .add("flag", true)
        .add("none", nullptr)
        .add("hangul", plat::textValue("운영자"));
    ASSERT_TRUE(this->write("rank", uid, doc).ok());
    auto snap = this->read("rank", uid);
    ASSERT_TRUE(snap.ok()) << snap.message;
    EXPECT_TRUE(snap.value.exists);
    EXPECT_EQ(snap.value.data, doc);
    // Field 3 is "whole" (time, stage, half, whole), so 3.0 must come back as a double and fields
    // must keep their order.
    ASSERT_TRUE(std::holds_alternative<double>(snap.value.data.fields[3].value));

    // A write replaces the whole document.
    ASSERT_TRUE(this->write("rank", uid, Document().add("stage", std::int64_t(4))).ok());
    // None of the seven earlier fields may survive the second write, which would happen if writes
    // were merged.
    EXPECT_EQ(this->read("rank", uid).value.data, Document().add("stage", std::int64_t(4)));

    // Being signed in is not enough: another id in "rank" is refused, and so are "banned" and
    // "version", even under the player's own id.
    for (auto [collection, id] : {std::pair{"rank", "someone-else"}, std::pair{"banned", uid.c_str()},
                                  std::pair{"version", "version"}, std::pair{"version", uid.c_str()}})
        EXPECT_EQ(this->write(collection, id, Document().add("x", std::int64_t(1))).error,
                  ServiceError::PermissionDenied)
            << collection << "/" << id;
    EXPECT_FALSE(this->read("rank", "someone-else").value.exists);
    EXPECT_FALSE(this->read("banned", uid).value.exists);
}

TYPED_TEST(ServicesConformance, MalformedPathsAndDocumentsAreInvalid) {
    const std::string uid = this->signInAs("Gina");
    EXPECT_EQ(this->read("rank", "a/b").error, ServiceError::InvalidArgument);
    EXPECT_EQ(this->read("", uid).error, ServiceError::InvalidArgument);
    // A document keeps its fields as a list, so the same name can be added twice. The write must
    // refuse it instead of picking one.
    EXPECT_EQ(this->write("rank", uid, Document().add("x", std::int64_t(1)).add("x", std::int64_t(2))).error,
              ServiceError::InvalidArgument);
    EXPECT_EQ(this->write("rank", uid, Document().add("", std::int64_t(1))).error, ServiceError::InvalidArgument);
    // A missing document is a successful read with `exists` false, not an error.
    auto missing = this->read("rank", "nobody");
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value.exists);
}

TYPED_TEST(ServicesConformance, TheRankingQueryOrdersByStageThenTimeAndCuts) {
    struct Row {
        const char* name;
        std::int64_t stage;
        const char* time;
    };
    // Stage descending then time ascending gives p3 and p2 (70, 09:00 before 12:00), p5 and p1
    // (50, 09:30 before 10:00), then p4 (10). The times are fixed-width text, so text order is
    // time order.
    const Row rows[] = {{"p1", 50, "2027-01-01 10:00"},
                        {"p2", 70, "2027-01-01 12:00"},
                        {"p3", 70, "2027-01-01 09:00"},
                        {"p4", 10, "2027-01-01 08:00"},
                        {"p5", 50, "2027-01-01 09:30"}};
    // Documents are stored under user ids, which the test cannot predict, so this map turns
    // results back into row names.
    std::map<std::string, std::string> nameOf;
    for (const Row& r : rows) {
        // Each row signs in as its own player because a player may write only the rank document
        // under its own id.
        const std::string uid = this->signInAs(r.name);
        nameOf[uid] = r.name;
        ASSERT_TRUE(this->write("rank", uid,
                                Document()
                                    .add("time", plat::textValue(r.time))
                                    .add("uid", plat::textValue(uid))
                                    .add("names", plat::textValue(r.name))
                                    .add("stage", r.stage))
                        .ok());
    }
    // A document without the ordered fields is left out.
    const std::string lone = this->signInAs("p6");
    ASSERT_TRUE(this->write("rank", lone, Document().add("names", plat::textValue("p6"))).ok());

    plat::Query q;
    q.collection = "rank";
    // The limit of 4 applies after sorting, so p4 with the lowest stage is the row cut.
    q.order("stage", Direction::Descending).order("time").limitTo(4);
    auto got = this->template await<plat::Answer<std::vector<plat::DocumentSnapshot>>>(
        [&](auto cb) { this->docs().query(q, cb); });
    ASSERT_TRUE(got.ok()) << got.message;
    std::vector<std::string> order;
    for (const auto& d : got.value) order.push_back(nameOf[d.id]);
    EXPECT_EQ(order, (std::vector<std::string>{"p3", "p2", "p5", "p1"}));
    ASSERT_FALSE(got.value.empty());
    EXPECT_EQ(got.value[0].data.text("names"), "p3");

    // Zero means no limit. Five rows come back although six documents exist, because p6 has
    // neither ordered field.
    q.limitTo(0);
    auto all = this->template await<plat::Answer<std::vector<plat::DocumentSnapshot>>>(
        [&](auto cb) { this->docs().query(q, cb); });
    EXPECT_EQ(all.value.size(), 5u);
}

}  // namespace
