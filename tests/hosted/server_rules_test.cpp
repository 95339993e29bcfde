// The server's own rules, called straight through its functions as a modified game would: whatever
// the client skips, the server refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/hosted/pg_connection.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

using plat::pg::Connection;
using plat::pg::Reply;

class ServerRules : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto db = hosted_test::TestDatabase::make(error);
        ASSERT_TRUE(db) << error;
        admin = Connection::open(db->operatorUrl, {}, error);
        ASSERT_TRUE(admin) << error;
        player = Connection::open(db->playerUrl, {}, error);
        ASSERT_TRUE(player) << error;
    }
    // A guest's session and user id.
    std::pair<std::string, std::string> guest() {
        const Reply r = player->call("SELECT session, uid FROM vellumcairn.sign_in_anonymously(NULL)");
        EXPECT_TRUE(r.ok) << r.message;
        return r.ok ? std::pair{*r.rows[0][0], *r.rows[0][1]} : std::pair<std::string, std::string>{};
    }
    Reply write(const std::string& session, const std::string& collection, const std::string& id) {
        return player->call("SELECT vellumcairn.set_document($1, $2, $3, $4::jsonb)",
                            {session, collection, id, R"([["stage", "int", 99999]])"});
    }
    std::unique_ptr<Connection> admin, player;
};

TEST_F(ServerRules, ForgedExpiredAndForeignSessionsCannotWriteAPlayersDocuments) {
    const auto [mine, me] = guest();
    const auto [theirs, them] = guest();
    ASSERT_TRUE(write(mine, "rank", me).ok);

    const std::string forged(43, 'A');
    ASSERT_TRUE(admin
                    ->call("UPDATE vellumcairn.sessions SET expires_at = now() - interval '1 second' "
                           "WHERE uid = $1",
                           {me})
                    .ok);
    struct Case {
        const char* what;
        std::string session, collection, id, sqlstate;
    };
    const Case cases[] = {
        {"forged session", forged, "rank", me, "VC401"},
        {"no session", "", "rank", me, "VC401"},
        {"expired session", mine, "rank", me, "VC401"},
        {"another player's session", theirs, "rank", me, "42501"},
        {"another player's session, banned", theirs, "banned", me, "42501"},
        {"own session, banned", theirs, "banned", them, "42501"},
        {"own session, version", theirs, "version", "version", "42501"},
        {"own session, version under own id", theirs, "version", them, "42501"},
        {"forged session, banned", forged, "banned", me, "VC401"},
        {"forged session, version", forged, "version", "version", "VC401"},
    };
    for (const Case& c : cases) {
        const Reply r = write(c.session, c.collection, c.id);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.sqlstate, c.sqlstate) << c.what << ": " << r.message;
    }
    const Reply left = admin->call("SELECT collection, id FROM vellumcairn.documents ORDER BY 1, 2");
    ASSERT_TRUE(left.ok);
    // Only the first write and the store version of init.
    ASSERT_EQ(left.rows.size(), 2u);
    EXPECT_EQ(left.rows[0][0], "rank");
    EXPECT_EQ(left.rows[0][1], me);
    EXPECT_EQ(left.rows[1][0], "version");
}

TEST_F(ServerRules, NamesAndValuesAreDataNeverStatements) {
    const auto [session, me] = guest();
    const Reply r = player->call("SELECT vellumcairn.set_document($1, $2, $3, $4::jsonb)",
                                 {session, "rank'; DROP TABLE vellumcairn.documents; --", me, "[]"});
    // A strange collection name is only a name: the player's own document lands in it.
    EXPECT_TRUE(r.ok) << r.message;
    const Reply q = player->call("SELECT count(*) FROM vellumcairn.query_documents($1, $2::text[], $3::boolean[], 10)",
                                 {"rank", R"({"stage') IS NULL; DROP TABLE vellumcairn.documents; --"})", "{true}"});
    EXPECT_TRUE(q.ok) << q.message;
    const Reply kept = admin->call("SELECT collection FROM vellumcairn.documents WHERE id = $1", {me});
    ASSERT_TRUE(kept.ok) << kept.message;
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0][0], "rank'; DROP TABLE vellumcairn.documents; --");
}

TEST_F(ServerRules, ThePlayerRoleHasNoRightOnAnyTable) {
    const Reply tables = admin->call(
        "SELECT c.oid::regclass::text FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = c.relnamespace "
        "WHERE n.nspname = 'vellumcairn' AND c.relkind IN ('r', 'p', 'v', 'm')");
    ASSERT_TRUE(tables.ok);
    ASSERT_GE(tables.rows.size(), 6u);
    for (const auto& row : tables.rows) {
        const Reply has = admin->call(
            "SELECT has_table_privilege('vellumcairn_player', $1, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, "
            "REFERENCES, TRIGGER')",
            {*row[0]});
        ASSERT_TRUE(has.ok) << has.message;
        EXPECT_EQ(has.rows[0][0], "f") << *row[0];
        const Reply read = player->call("SELECT * FROM " + *row[0] + " LIMIT 1");
        EXPECT_EQ(read.sqlstate, "42501") << *row[0];
    }
    // Nor on the helpers behind the game's functions.
    EXPECT_EQ(player->call("SELECT vellumcairn.open_session('x')").sqlstate, "42501");
    EXPECT_EQ(player->call("CREATE TEMPORARY TABLE t (x int)").sqlstate, "42501");
}

}  // namespace
