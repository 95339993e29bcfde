// Two devices, each with a data folder and a platform player of its own, on one server: each makes
// its own account there, and each one's ranking shows the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/hosted/hosted_services.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

struct Device {
    eng::MainThreadQueue queue;
    std::shared_ptr<plat::OnlineServices> services;
    std::string uid;

    Device(const std::string& url, const std::filesystem::path& folder, const std::string& player) {
        services = plat::OpenHostedServices(
            {.url = url, .sessionFile = folder / "hosted-session.json", .playerName = player, .debugLog = false},
            queue);
    }
    template <class A, class Call>
    A await(Call call) {
        std::optional<A> got;
        call([&](const A& a) { got = a; });
        EXPECT_TRUE(hosted_test::pumpUntil(queue, [&] { return got.has_value(); }));
        return got.value_or(A{});
    }
    // The Play Games flow of the start-up chain.
    void signIn() {
        auto& pg = *services->playGames;
        pg.configure({.requestServerAuthCode = true});
        pg.activate();
        ASSERT_TRUE(await<plat::Completion>([&](auto cb) { pg.signInLocal(cb); }).ok());
        auto user = await<plat::Answer<plat::User>>([&](auto cb) {
            services->signIn->signInWithCredential({plat::Provider::PlayGames, pg.serverAuthCode()}, cb);
        });
        ASSERT_TRUE(user.ok()) << user.message;
        uid = user.value.uid;
    }
    // The ranking's refresh: upload the own entry, then load the top ten.
    std::vector<std::string> refreshRanking(std::int64_t stage) {
        const plat::Completion w = await<plat::Completion>([&](auto cb) {
            services->documents->set("rank", uid,
                                     plat::Document()
                                         .add("time", plat::textValue("2027-01-01 10:00:00"))
                                         .add("uid", plat::textValue(uid))
                                         .add("names", plat::textValue(services->playGames->displayName()))
                                         .add("version", plat::textValue("1.0.0"))
                                         .add("stage", stage)
                                         .add("playTime", std::int64_t(5)),
                                     cb);
        });
        EXPECT_TRUE(w.ok()) << w.message;
        plat::Query q;
        q.collection = "rank";
        q.order("stage", plat::Direction::Descending).order("time").limitTo(10);
        auto top = await<plat::Answer<std::vector<plat::DocumentSnapshot>>>(
            [&](auto cb) { services->documents->query(q, cb); });
        std::vector<std::string> names;
        for (const auto& d : top.value) names.push_back(d.data.text("names").value_or("?"));
        return names;
    }
};

TEST(TwoDevices, EachMakesItsAccountAndEachRankingShowsTheOther) {
    std::string error;
    auto db = hosted_test::TestDatabase::make(error);
    ASSERT_TRUE(db) << error;
    const auto root = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "two-devices";
    std::filesystem::remove_all(root);
    Device alice(db->playerUrl, root / "alice", "Alice");
    Device bob(db->playerUrl, root / "bob", "Bob");
    alice.signIn();
    bob.signIn();
    ASSERT_FALSE(alice.uid.empty());
    EXPECT_NE(alice.uid, bob.uid);

    EXPECT_EQ(alice.refreshRanking(30), (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(bob.refreshRanking(40), (std::vector<std::string>{"Bob", "Alice"}));
    EXPECT_EQ(alice.refreshRanking(50), (std::vector<std::string>{"Alice", "Bob"}));

    const auto accounts = plat::RunHostedBackOffice(db->operatorUrl, {.verb = plat::BackOfficeCommand::Verb::Accounts});
    ASSERT_EQ(accounts.exitCode, 0) << accounts.err;
    EXPECT_NE(accounts.out.find(alice.uid + " linked play-games name=\"Alice\""), std::string::npos) << accounts.out;
    EXPECT_NE(accounts.out.find(bob.uid + " linked play-games name=\"Bob\""), std::string::npos) << accounts.out;

    // The next run of a device: its user is there before any call, from what the device kept.
    Device again(db->playerUrl, root / "alice", "Alice");
    ASSERT_TRUE(again.services->signIn->currentUser());
    EXPECT_EQ(again.services->signIn->currentUser()->uid, alice.uid);
    const auto kept = std::filesystem::status(root / "alice" / "hosted-session.json").permissions();
    EXPECT_EQ(kept & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

}  // namespace
