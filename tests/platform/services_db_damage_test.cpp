#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/local_services.h"
#include "platform/online_services.h"
#include "platform/services_db.h"
#include "tests/platform/services_fixture.h"

namespace {

namespace fs = std::filesystem;
using services_test::Got;

// Runs SQL on the file behind the services' back, as damage or a careless tool would.
void tamper(const fs::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
}

// Overwrites a run of bytes in the middle of the file's second page: a damaged sector.
void scribble(const fs::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 16);
    const std::string junk(256, '\x5a');
    f.write(junk.data(), std::streamsize(junk.size()));
}

struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
    const char* said;  // in the refusal
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage kDamages[] = {
    {"the_links_table_dropped", [](const fs::path& f) { tamper(f, "DROP TABLE links"); }, "'links' is missing"},
    {"the_accounts_table_dropped", [](const fs::path& f) { tamper(f, "DROP TABLE accounts"); },
     "'accounts' is missing"},
    {"an_index_dropped", [](const fs::path& f) { tamper(f, "DROP INDEX fields_by_name"); },
     "'fields_by_name' is missing"},
    {"a_page_overwritten", scribble, "damaged"},
};

class DamagedServicesDb : public ::testing::TestWithParam<Damage> {
protected:
    fs::path file;
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        file = fs::path(VELLUM_TEST_OUTPUT_DIR) / "services-damage" / name / "services.db";
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
    }
};

// A player signed in with a platform account; the file is damaged while the game is not running.
// The next start refuses the file, leaves it as it is and says why; it never lays a lost table out
// afresh, which would sign the same player in as a second account.
TEST_P(DamagedServicesDb, IsRefusedWithTheReasonAndLeftAsItIs) {
    std::string player;
    {
        eng::MainThreadQueue queue;
        std::string why;
        auto services = plat::OpenLocalServices(file, {.playerName = "Alice"}, queue, &why);
        ASSERT_TRUE(why.empty()) << why;
        auto db = [&] {
            std::string error;
            return std::shared_ptr<plat::ServicesDb>(plat::ServicesDb::open(file, error));
        }();
        ASSERT_TRUE(db);
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db->writeDocument("rank", "p" + std::to_string(i),
                                          plat::Document().add("names", plat::textValue(std::string(40, 'n')))));
        ASSERT_TRUE(db->createAccount("uid-of-alice", "Alice", false));
        ASSERT_TRUE(db->addLink(plat::Provider::PlayGames, "Alice", "uid-of-alice"));
        player = "uid-of-alice";
        tamper(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    GetParam().apply(file);
    const auto before = fs::file_size(file);

    std::string error;
    EXPECT_EQ(plat::ServicesDb::open(file, error), nullptr);
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(file), before);

    // The game's services report the file unavailable with the reason, which the start-up shows as
    // the services screen with Quit.
    eng::MainThreadQueue queue;
    std::string why;
    auto services = plat::OpenLocalServices(file, {.playerName = "Alice"}, queue, &why);
    EXPECT_NE(why.find(GetParam().said), std::string::npos) << why;
    Got<plat::Answer<plat::Readiness>> ready;
    services->readiness->checkDependencies(ready.callback());
    queue.drain();
    ASSERT_TRUE(ready.answer);
    EXPECT_EQ(ready.answer->value, plat::Readiness::Unavailable);
    EXPECT_NE(ready.answer->message.find(GetParam().said), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Table, DamagedServicesDb, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// No account is made without an id, so a row that has none is damage: it is never the player.
class EmptyUserId : public services_test::LocalServicesTest {};

TEST_F(EmptyUserId, IsRefusedWhereverItIsRead) {
    ASSERT_TRUE(db->createAccount("", "Nobody", false));
    ASSERT_TRUE(db->setSessionUid(""));
    ASSERT_TRUE(db->addLink(plat::Provider::PlayGames, "Alice", ""));

    std::optional<plat::ServicesDb::Account> account;
    EXPECT_FALSE(db->account("", account));
    EXPECT_FALSE(account);
    std::optional<std::string> uid;
    EXPECT_FALSE(db->sessionUid(uid));
    EXPECT_FALSE(uid);
    EXPECT_FALSE(db->linkedUid(plat::Provider::PlayGames, "Alice", uid));
    EXPECT_FALSE(uid);
    EXPECT_NE(db->lastError().find("empty user id"), std::string::npos) << db->lastError();
    EXPECT_FALSE(signIn->currentUser());

    // Alice's platform sign-in fails rather than making a second account or signing in as "".
    plat::LocalPlatformAccount alice(plat::Provider::PlayGames, "Alice", db, queue);
    alice.configure({.requestServerAuthCode = true});
    alice.activate();
    Got<plat::Completion> local;
    alice.signInLocal(local.callback());
    queue.drain();
    ASSERT_TRUE(local.answer && local.answer->ok());
    Got<plat::Answer<plat::User>> got;
    signIn->signInWithCredential({plat::Provider::PlayGames, alice.serverAuthCode()}, got.callback());
    queue.drain();
    ASSERT_TRUE(got.answer);
    EXPECT_FALSE(got.answer->ok());
    const auto accounts = db->listAccounts();
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->empty()) << "no second account, and the one without an id is not listed";
}

}  // namespace
