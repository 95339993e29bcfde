// `services --server URL ...`: init creates or upgrades, and the back office acts on the server as it
// acts on services.db.
#include <gtest/gtest.h>

#include <string>

#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/pg_connection.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

using Verb = plat::BackOfficeCommand::Verb;

class HostedBackOffice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto made = hosted_test::TestDatabase::make(error);
        ASSERT_TRUE(made) << error;
        db = *made;
    }
    plat::BackOfficeOutput run(plat::BackOfficeCommand c) { return plat::RunHostedBackOffice(db.operatorUrl, c); }
    hosted_test::TestDatabase db;
};

TEST_F(HostedBackOffice, InitAgainAppliesNothingAndANewerLayoutIsRefused) {
    const auto again = plat::InitHostedServices(db.operatorUrl, std::nullopt, "2.0.0");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out.find("applied"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("password kept"), std::string::npos) << again.out;
    // The version that init names only fills an empty slot.
    EXPECT_EQ(run({.verb = Verb::List, .collection = "version"}).out, "version version_google=\"1.0.0\"\n");

    std::string error;
    auto c = plat::pg::Connection::open(db.operatorUrl, {}, error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->call("INSERT INTO vellumcairn.schema_version (version, name) VALUES ($1, 'from the future')",
                        {std::to_string(plat::HostedSchemaLayout() + 1)})
                    .ok);
    const auto refused = plat::InitHostedServices(db.operatorUrl, std::nullopt, "1.0.0");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("newer than this build"), std::string::npos) << refused.err;
}

TEST_F(HostedBackOffice, BanUnbanVersionListAndAccountsActOnTheServer) {
    std::string error;
    auto player = plat::pg::Connection::open(db.playerUrl, {}, error);
    ASSERT_TRUE(player) << error;
    const auto signedIn = player->call("SELECT uid FROM vellumcairn.sign_in_anonymously(NULL)");
    ASSERT_TRUE(signedIn.ok) << signedIn.message;
    const std::string uid = *signedIn.rows[0][0];

    EXPECT_EQ(run({.verb = Verb::Accounts}).out, uid + " guest name=\"\"\n");
    auto ban = run({.verb = Verb::Ban, .uid = uid, .reason = "cheat"});
    EXPECT_EQ(ban.out, "banned " + uid + " (cheat)\n");
    EXPECT_TRUE(ban.err.empty()) << ban.err;
    EXPECT_EQ(run({.verb = Verb::List, .collection = "banned"}).out, uid + " reason=\"cheat\"\n");
    // What the game reads.
    const auto read = player->call("SELECT present FROM vellumcairn.get_document('banned', $1)", {uid});
    EXPECT_EQ(read.rows[0][0], "t");
    EXPECT_EQ(run({.verb = Verb::Unban, .uid = uid}).out, "unbanned " + uid + "\n");
    EXPECT_EQ(run({.verb = Verb::Unban, .uid = uid}).out, uid + " was not banned\n");
    EXPECT_NE(run({.verb = Verb::Ban, .uid = "nobody", .reason = "refund"}).err.find("no account nobody"),
              std::string::npos);

    EXPECT_EQ(run({.verb = Verb::SetVersion, .version = "1.10.2"}).exitCode, 0);
    EXPECT_EQ(run({.verb = Verb::List, .collection = "version"}).out, "version version_google=\"1.10.2\"\n");
}

TEST(HostedBackOfficeConnection, AServerThatCannotBeReachedFailsWithTheUrlWithoutItsPassword) {
    const auto r = plat::RunHostedBackOffice("postgresql://owner:hunter2@127.0.0.1:1/none", {.verb = Verb::Accounts});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("postgresql://owner@127.0.0.1:1/none"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("hunter2"), std::string::npos);
}

}  // namespace
