// The analytics events on a real server: the device's outbox sends them through store_events, each
// event id is stored once whatever happens on the way, and only the operator reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/headless_player.h"
#include "tests/platform/analytics/outbox_file.h"
#include "platform/analytics/analytics_uploader.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/outbox_line.h"
#include "platform/back_office.h"
#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/hosted_event_sink.h"
#include "platform/hosted/hosted_services.h"
#include "platform/hosted/pg_connection.h"
#include "platform/secure_random.h"
#include "tests/hosted/hosted_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plat::AnalyticsParam;
using plat::AnalyticsUploader;
using plat::OutboxEvent;
using plat::pg::Connection;
using plat::pg::Reply;
using Step = AnalyticsUploader::Step;
using hosted_test::OwnServer;

// A sink that stores through another, then dies before the answer can be written down.
struct KillAfterStore final : plat::AnalyticsEventSink {
    std::shared_ptr<plat::AnalyticsEventSink> inner;
    // Counts the stores that still return normally. With 1, the first call sees 1 and returns, and
    // the second sees 0 and kills the process.
    int storesBeforeKill = 0;
    plat::SinkAnswer store(const std::vector<OutboxEvent>& batch) override {
        // The inner store finishes before the signal, so the server has the batch while the
        // uploader never gets the answer. SIGKILL cannot be caught, so no destructor or flush runs
        // either.
        const plat::SinkAnswer a = inner->store(batch);
        if (storesBeforeKill-- == 0) std::raise(SIGKILL);
        return a;
    }
};

// Each test gets an empty directory for the outbox file and a database of its own. Events go in
// with the player's role, through the sink or a raw connection, and are read back over the
// operator's connection, so the outbox file and the server can be compared event by event.
class HostedEvents : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    // Declared before `admin`, so the operator's connection closes before the database object is
    // destroyed.
    std::optional<hosted_test::TestDatabase> db;
    std::unique_ptr<Connection> admin;
    // Runs on across calls to write(), so the events of one test have distinct levels and a
    // reordering shows up in the comparison.
    int nextLevel = 1;

    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name keeps tests apart when they run in parallel. The directory is cleared
        // first because a run that was killed never reached TearDown.
        dir = fs::path(VELLUM_TEST_OUTPUT_DIR) / ("hosted-events-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "analytics.jsonl";
        std::string error;
        db = hosted_test::TestDatabase::make(error);
        ASSERT_TRUE(db) << error;
        admin = Connection::open(db->operatorUrl, {}, error);
        ASSERT_TRUE(admin) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A guest signed in on the server, as the device keeps it after sign-in.
    static std::shared_ptr<plat::hosted::Session> guestOn(const std::string& playerUrl) {
        std::string error;
        auto player = Connection::open(playerUrl, {}, error);
        EXPECT_TRUE(player) << error;
        auto session = std::make_shared<plat::hosted::Session>();
        if (!player) return session;
        // Calls the server's sign-in function directly, without the game's services. The row holds
        // the session secret first and the user id second, which is all the sink needs.
        const Reply r = player->call("SELECT session, uid FROM vellumcairn.sign_in_anonymously(NULL)");
        EXPECT_TRUE(r.ok) << r.message;
        if (!r.ok) return session;
        session->secret = *r.rows[0][0];
        session->user = plat::User{*r.rows[0][1], "", true, {}};
        return session;
    }
    static std::shared_ptr<plat::HostedEventSink> sinkFor(const std::string& url,
                                                          std::shared_ptr<plat::hosted::Session> session) {
        return std::make_shared<plat::HostedEventSink>(url, plat::pg::Limits{}, std::move(session));
    }
    // Every event gets a fresh random id, the key the server uses to recognise a repeat. Tests
    // that need a duplicate copy the id or resend the event.
    static OutboxEvent event(const std::string& uid, int level) {
        return {plat::randomHex(16),
                "level_up",
                uid,
                {AnalyticsParam::text("time", "05/31/2020 21:34:56"), AnalyticsParam::integer("playtime", 7),
                 AnalyticsParam::integer("level", level)}};
    }
    // Writes through the game's real writer, so the file has the device's own line format. Each
    // call opens a new writer on the same file and adds to it. With `up` given, the writer also
    // works with that running uploader.
    void write(const std::string& uid, int count, const std::shared_ptr<AnalyticsUploader>& up = {}) {
        plat::JsonLinesAnalytics writer(file, nullptr, up);
        writer.setUserId(uid);
        for (int i = 0; i < count; ++i)
            writer.logEvent("level_up", {AnalyticsParam::text("where", "a \"quoted\" place"),
                                         AnalyticsParam::integer("level", nextLevel++)});
        // The lines must be in the file before the caller pumps an uploader or reads the file
        // back.
        writer.flush();
    }
    std::vector<OutboxEvent> fileEvents() const { return analytics_test::OutboxEventsIn(file); }
    // The server's events, in the order stored, read back as the device wrote them.
    static std::vector<OutboxEvent> serverEvents(Connection& c) {
        // The server stores ids as UUIDs and prints them with dashes, while the device uses bare
        // hex, so the dashes are removed before comparing.
        const Reply r = c.call(
            "SELECT replace(event_id::text, '-', ''), name, uid, params::text FROM vellumcairn.events ORDER BY seq");
        EXPECT_TRUE(r.ok) << r.message;
        std::vector<OutboxEvent> out;
        for (const auto& row : r.rows) {
            OutboxEvent e{*row[0], *row[1], *row[2], {}};
            // Each parameter is stored as a [name, type, value] triple, and any type other than
            // "text" is read as an integer.
            for (const auto& p : nlohmann::json::parse(*row[3])) {
                if (p[1] == "text") e.params.push_back(AnalyticsParam::text(p[0], p[2].get<std::string>()));
                else e.params.push_back(AnalyticsParam::integer(p[0], p[2].get<std::int64_t>()));
            }
            out.push_back(std::move(e));
        }
        return out;
    }
    static long long count(Connection& c, const char* table) {
        const Reply r = c.call(std::string("SELECT count(*) FROM vellumcairn.") + table);
        EXPECT_TRUE(r.ok) << r.message;
        // A failed query gives -1, which can match no expected count and keeps the waiting loops
        // going.
        return r.ok ? std::stoll(*r.rows[0][0]) : -1;
    }
};

// A batch whose answer was lost comes again: the server keeps each event once, and a repeat inside
// one batch counts once too.
TEST_F(HostedEvents, ABatchSentTwiceIsStoredOnce) {
    auto session = guestOn(db->playerUrl);
    auto sink = sinkFor(db->playerUrl, session);
    const std::string uid = session->user->uid;
    std::vector<OutboxEvent> batch;
    for (int level = 1; level <= 5; ++level) batch.push_back(event(uid, level));
    // The smallest int64 and text with non-ASCII letters, quotes and a newline must come through
    // the JSON unchanged.
    batch[4].params.push_back(AnalyticsParam::integer("big", INT64_MIN));
    batch[4].params.push_back(AnalyticsParam::text("text", "운영 \"x\"\n"));
    ASSERT_EQ(sink->store(batch).kind, plat::SinkAnswer::Kind::Stored);
    ASSERT_EQ(sink->store(batch).kind, plat::SinkAnswer::Kind::Stored);
    // One event the server already has, one new event, and a third that gets the new event's id on
    // the next line. Only one of the three may be added, so 5 becomes 6.
    std::vector<OutboxEvent> again = {batch[1], event(uid, 6), event(uid, 6)};
    again[2].id = again[1].id;
    ASSERT_EQ(sink->store(again).kind, plat::SinkAnswer::Kind::Stored);
    batch.push_back(again[1]);
    EXPECT_EQ(serverEvents(*admin), batch) << "each event once, in the order sent, with its typed parameters";
    // The table of known ids must agree with the events: one id for each stored event, none for
    // the repeats.
    EXPECT_EQ(count(*admin, "event_ids"), 6);
}

TEST_F(HostedEvents, NothingIsSentBeforeSignInOrWithASessionTheServerRefuses) {
    auto none = std::make_shared<plat::hosted::Session>();
    // A session with no secret and no user means sign-in has not happened yet, so the sink reports
    // NotReady rather than a failure of the batch.
    EXPECT_EQ(sinkFor(db->playerUrl, none)->store({event("u", 1)}).kind, plat::SinkAnswer::Kind::NotReady);
    auto forged = std::make_shared<plat::hosted::Session>();
    // This session looks signed in on the device, but the server does not know its secret. The
    // answer is the same NotReady, and nothing is stored.
    forged->secret = "forged";
    forged->user = plat::User{"u", "", true, {}};
    EXPECT_EQ(sinkFor(db->playerUrl, forged)->store({event("u", 1)}).kind, plat::SinkAnswer::Kind::NotReady);
    EXPECT_EQ(count(*admin, "events"), 0);
}

// Killed after the server stored a batch and before the device wrote that down: the next start
// sends that batch and the rest, and the server still holds each event once.
TEST_F(HostedEvents, AGameKilledBetweenSendingAndConfirmingSendsTheRestAfterRestartWithNothingDoubled) {
    auto session = guestOn(db->playerUrl);
    const std::string uid = session->user->uid;
    AnalyticsUploader::Limits limits;
    // Ten events make batches of 4, 4 and 2, so the kill on the second store falls in the middle
    // of the outbox.
    limits.maxBatchEvents = 4;
    GTEST_FLAG_SET(death_test_style, "fast");  // the child goes on from here, with this database
    // The child stores and confirms batch one, then stores batch two and dies before confirming
    // it. Reaching _Exit(0) would mean the kill never fired, and an exit without the signal fails
    // the check.
    EXPECT_EXIT(
        {
            auto killer = std::make_shared<KillAfterStore>();
            killer->inner = sinkFor(db->playerUrl, session);
            killer->storesBeforeKill = 1;
            AnalyticsUploader up(file, killer, limits);
            write(uid, 10);
            up.pump();
            up.pump();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(count(*admin, "events"), 8) << "two batches reached the server before the kill";
    // A new uploader on the same file knows only what the child wrote down. It sends events 5 to 8
    // a second time, which the server recognises by id, and then 9 and 10.
    AnalyticsUploader restarted(file, sinkFor(db->playerUrl, session), limits);
    while (restarted.pump() != Step::Idle) {}
    EXPECT_EQ(serverEvents(*admin), fileEvents());
    EXPECT_EQ(fileEvents().size(), 10u);
}

// While the server is down the events wait in the outbox and the worker backs off; once it is back
// every one of them arrives, once, in order.
TEST_F(HostedEvents, AGameOfflineForAWhileSendsAllItHeldOnceTheServerIsBack) {
    // The test halts and resumes the server, so it runs one of its own.
    OwnServer server("events-offline");
    auto session = guestOn(server.playerUrl);
    const std::string uid = session->user->uid;
    AnalyticsUploader::Limits limits;
    limits.maxBatchEvents = 8;
    // Short intervals let several attempts fail within the second the server is down, with waits
    // growing from 100 ms to at most 400 ms.
    limits.batchInterval = 50ms;
    limits.firstRetry = 100ms;
    limits.longestRetry = 400ms;
    auto up = std::make_shared<AnalyticsUploader>(file, sinkFor(server.playerUrl, session), limits);
    up->start();
    write(uid, 3, up);
    std::string error;
    auto watcher = Connection::open(server.operatorUrl, {}, error);
    ASSERT_TRUE(watcher) << error;
    // Waits until the first three events are on the server, so the outage starts from a known
    // count.
    for (auto end = std::chrono::steady_clock::now() + 30s;
         count(*watcher, "events") < 3 && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(count(*watcher, "events"), 3);
    // The connection would not survive the halt, so it is dropped now and opened again after the
    // server is back.
    watcher.reset();
    ASSERT_EQ(server.run("halt"), 0);
    // Four rounds of 10 events, 250 ms apart, add 40 events over about a second, longer than the
    // longest retry wait.
    for (int round = 0; round < 4; ++round) {
        write(uid, 10, up);
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(up->storedEvents(), 3) << "nothing confirmed while the server was down";
    ASSERT_EQ(server.run("resume"), 0);
    // The three events from before the outage and the 40 written during it make 43. The wait is
    // bounded, so an uploader that never recovers fails the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (up->storedEvents() < 43 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
    up->stop();
    watcher = Connection::open(server.operatorUrl, {}, error);
    ASSERT_TRUE(watcher) << error;
    EXPECT_EQ(serverEvents(*watcher), fileEvents());
    EXPECT_EQ(fileEvents().size(), 43u);
}

// The events are the operator's: the player's role may only call store_events, which reads nothing
// back; it cannot read, write, empty or drop the tables, their partitions or their sequence.
TEST_F(HostedEvents, ThePlayersRoleCannotReadOrChangeTheEvents) {
    // One event is stored first, so there is a partition to attack directly and a row whose
    // survival can be checked at the end.
    auto session = guestOn(db->playerUrl);
    ASSERT_EQ(sinkFor(db->playerUrl, session)->store({event(session->user->uid, 1)}).kind,
              plat::SinkAnswer::Kind::Stored);
    // The partition's name is chosen by the server, so it is looked up in the catalog. One stored
    // event must have made exactly one partition.
    const Reply part = admin->call(
        "SELECT c.relname FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid "
        "WHERE i.inhparent = 'vellumcairn.events'::regclass");
    ASSERT_TRUE(part.ok && part.rows.size() == 1) << part.message;
    // PostgreSQL checks rights on a partition by itself when a statement names it directly, so
    // rights refused on the parent table do not prove the partition is closed.
    const std::string day = "vellumcairn." + *part.rows[0][0];
    std::string error;
    auto player = Connection::open(db->playerUrl, {}, error);
    ASSERT_TRUE(player) << error;
    const std::string statements[] = {
        "SELECT * FROM vellumcairn.events",
        "SELECT * FROM " + day,
        "SELECT * FROM vellumcairn.event_ids",
        "INSERT INTO vellumcairn.events (uid, event_id, name, params) VALUES ('x', gen_random_uuid(), 'n', '[]')",
        "INSERT INTO " + day + " (uid, event_id, name, params) VALUES ('x', gen_random_uuid(), 'n', '[]')",
        "UPDATE vellumcairn.events SET name = 'changed'",
        "DELETE FROM vellumcairn.events",
        "DELETE FROM vellumcairn.event_ids",
        "TRUNCATE vellumcairn.events",
        "DROP TABLE " + day,
        "SELECT nextval('vellumcairn.events_seq')",
        "SELECT vellumcairn.events_partition_for(now() + interval '1 day')",
        "SELECT vellumcairn.check_events('[]')",
    };
    for (const std::string& sql : statements) {
        const Reply r = player->call(sql);
        EXPECT_FALSE(r.ok) << sql;
        // 42501 is insufficient privilege and 42883 is undefined function. Any other error, such
        // as a syntax mistake in the statement, would not prove that access was refused.
        EXPECT_TRUE(r.sqlstate == "42501" || r.sqlstate == "42883") << sql << ": " << r.sqlstate << " " << r.message;
    }
    EXPECT_EQ(count(*admin, "events"), 1);
}

TEST_F(HostedEvents, ABatchTheRulesRefuseStoresNothing) {
    auto session = guestOn(db->playerUrl);
    std::string error;
    // Raw SQL is used because the sink takes typed events, which cannot express an object in place
    // of the list or 1.5 as an integer.
    auto player = Connection::open(db->playerUrl, {}, error);
    ASSERT_TRUE(player) << error;
    // Valid by itself. In the third batch it stands before a bad event and must not be stored
    // either, so a batch is taken whole or not at all.
    const std::string good = R"({"id":"0123456789abcdef0123456789abcdef","name":"login","params":[]})";
    // In order: an empty list, no list at all, a bad id beside a good event, an empty name, a
    // fraction as an integer, one more than the largest int64, a number as text, and an unknown
    // type.
    const std::string bad[] = {
        "[]",
        "{}",
        "[" + good + R"(,{"id":"not hex","name":"login","params":[]}])",
        R"([{"id":"0123456789abcdef0123456789abcdee","name":"","params":[]}])",
        R"([{"id":"0123456789abcdef0123456789abcdee","name":"x","params":[["a","int",1.5]]}])",
        R"([{"id":"0123456789abcdef0123456789abcdee","name":"x","params":[["a","int",9223372036854775808]]}])",
        R"([{"id":"0123456789abcdef0123456789abcdee","name":"x","params":[["a","text",1]]}])",
        R"([{"id":"0123456789abcdef0123456789abcdee","name":"x","params":[["a","bool",true]]}])",
    };
    for (const std::string& batch : bad) {
        // The session is valid, so the refusal can only be about the batch.
        const Reply r = player->call("SELECT vellumcairn.store_events($1, $2::jsonb)", {session->secret, batch});
        EXPECT_FALSE(r.ok) << batch;
        // 22023 is PostgreSQL's invalid parameter value, which tells a refused batch apart from
        // missing rights or a lost connection.
        EXPECT_EQ(r.sqlstate, "22023") << batch << ": " << r.message;
    }
    EXPECT_EQ(count(*admin, "events"), 0);
}

// The operator's listing: one line per event in the order stored, filtered by day and name.
TEST_F(HostedEvents, TheBackOfficePrintsTheEventsOneALine) {
    auto session = guestOn(db->playerUrl);
    const std::string uid = session->user->uid;
    auto sink = sinkFor(db->playerUrl, session);
    const std::vector<OutboxEvent> batch = {
        {plat::randomHex(16), "login", uid, {AnalyticsParam::text("time", "05/31/2020 21:34:56")}},
        event(uid, 2),
        {plat::randomHex(16), "ad", uid, {AnalyticsParam::text("type", "a b\x1b[2J")}},
    };
    ASSERT_EQ(sink->store(batch).kind, plat::SinkAnswer::Kind::Stored);
    // Runs a command the way an operator types it: the words are parsed, the command runs on the
    // operator's URL, and the output is split into lines.
    auto run = [&](std::vector<std::string> words) {
        std::string why;
        const auto cmd = plat::parseBackOfficeCommand(words, why);
        EXPECT_TRUE(cmd) << why;
        const auto out = plat::RunHostedBackOffice(db->operatorUrl, *cmd);
        EXPECT_EQ(out.exitCode, 0) << out.err;
        std::vector<std::string> lines;
        std::istringstream in(out.out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    };
    const auto all = run({"events"});
    ASSERT_EQ(all.size(), 3u);
    // time stored, user id, event id, name, then the parameters.
    EXPECT_TRUE(all[0].ends_with(" " + uid + " " + batch[0].id + R"( login time="05/31/2020 21:34:56")")) << all[0];
    EXPECT_TRUE(all[1].ends_with(batch[1].id + R"( level_up time="05/31/2020 21:34:56" playtime=7 level=2)")) << all[1];
    EXPECT_NE(all[2].find(R"(type="a b\u001b[2J")"), std::string::npos) << "no raw control character: " << all[2];
    EXPECT_EQ(run({"events", "--name", "level_up"}).size(), 1u);
    // The filters combine: all three events are later than the year 2000, but only one is named
    // "ad".
    EXPECT_EQ(run({"events", "--since", "2000-01-01", "--name", "ad"}).size(), 1u);
    EXPECT_TRUE(run({"events", "--since", "2999-01-01"}).empty());
    std::string why;
    // February 30 does not exist, so the date is checked against the calendar and not just for its
    // shape. These bad commands are refused while parsing, before any connection is made.
    EXPECT_FALSE(plat::parseBackOfficeCommand({"events", "--since", "2027-02-30"}, why));
    EXPECT_FALSE(plat::parseBackOfficeCommand({"events", "--name"}, why));
    EXPECT_FALSE(plat::parseBackOfficeCommand({"events", "--until", "x"}, why));
}

// A headless game on the hosted services: what its analytics.jsonl holds, the server holds, in the
// same order and with the same parameters, under the account the game signed in with.
TEST_F(HostedEvents, AHeadlessRunLeavesTheServerWithTheEventsOfItsFile) {
    {
        // The data directory is the fixture's, so the game writes the same analytics.jsonl that
        // fileEvents() reads.
        eng::App app(eng::App::headless({.frameSeconds = 1.0f / 64.0f, .seed = 5, .dataDir = dir}));
        app.setService(plat::OpenHostedServices(
            {.url = db->playerUrl, .sessionFile = dir / "hosted-session.json", .playerName = "Alice"},
            app.mainThread()));
        // The player is set up before the title starts, with pressStart on, because nothing else
        // in the test presses start.
        app.scenes().keepAlive().spawn("HeadlessPlayer").add<HeadlessPlayer>().pressStart = true;
        ASSERT_TRUE(StartTitle(app));
        // The server answers in real time, a headless frame takes none: frames wait for the start.
        for (auto end = std::chrono::steady_clock::now() + 30s;
             !app.scenes().find("UI") && std::chrono::steady_clock::now() < end;) {
            app.step();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(app.scenes().find("UI")) << "the game started on the hosted services";
        // 64 frames of 1/64 s are one second, so this plays 120 seconds of game time without
        // waiting for real time.
        for (int i = 0; i < 64 * 120; ++i) app.step();
        LeaveGame(app);
        // Counted after leaving the game, so the target includes what leaving writes. The wait
        // happens inside this block because the app, and the services it holds, must stay alive
        // while the last events are sent.
        const std::size_t written = fileEvents().size();
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (count(*admin, "events") < (long long)written && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
    }
    // Read again once the app is gone, so the comparison covers everything the file finally holds.
    const auto events = fileEvents();
    // At least the login and one event from play are needed, or the comparison below would prove
    // little.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().name, "login");
    EXPECT_EQ(serverEvents(*admin), events);
    const Reply accounts = admin->call("SELECT uid FROM vellumcairn.accounts");
    // Exactly one account must exist: signing in again during the run may not create another.
    ASSERT_TRUE(accounts.ok && accounts.rows.size() == 1);
    EXPECT_EQ(events.front().userId, *accounts.rows[0][0]);
}

}  // namespace
