/*
 * Exercises the local document services from storage up to the player-facing calls. Direct calls
 * on the database seed data and check what was really stored, while calls through docs or the
 * scripted wrapper answer by callback once the main-thread queue is drained. The tests cover field
 * order and kinds, query ordering, write permissions, malformed arguments and the order of
 * completions. The last ones open services on an unusable file and on a new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/scripted_services.h"
#include "tests/platform/services_fixture.h"

namespace {

using plat::Direction;
using plat::Document;
using plat::FieldValue;
using plat::ServiceError;
using services_test::Got;
using services_test::LocalServicesTest;

// Removing the folder first keeps a database left by an earlier run from being opened again; each
// caller passes a name of its own so that tests do not share files.
std::filesystem::path freshFolder(const std::string& name) {
    auto dir = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "services" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST_F(LocalServicesTest, FieldsKeepTheirOrderAndKindsInTheFile) {
    const auto file = freshFolder("typed") / "services.db";
    Document doc;
    doc.add("zeta", plat::textValue("Bob <color=red>"))
        .add("alpha", std::int64_t(std::numeric_limits<std::int64_t>::max()))
        .add("neg", std::int64_t(-7))
        .add("whole", 3.0)  // a double with a whole value stays a double
        .add("half", 2.5)
        .add("flag", true)
        .add("off", false)
        .add("none", nullptr)
        .add("empty", plat::textValue(""))
        .add("nul", plat::textValue(std::string("a\0b", 3)))
        .add("hangul", plat::textValue("운영자"));
    {
        // The inner block ends before the file is opened again, so the handle is released and the
        // second one has to read what was stored, not something still in memory.
        auto d = open(file.string());
        ASSERT_TRUE(d->writeDocument("things", "one", doc)) << d->lastError();
    }
    auto reopened = open(file.string());
    auto snap = reopened->readDocument("things", "one");
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->exists);
    EXPECT_EQ(snap->data, doc);
    // 3.0 and -7 are the values most easily confused on the way back: a whole double could return
    // as an integer and an integer as a double.
    EXPECT_TRUE(std::holds_alternative<double>(*snap->data.find("whole")));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*snap->data.find("neg")));

    // A document that was never written is not a failed read: the result is present, with exists
    // false and no fields.
    auto missing = reopened->readDocument("things", "two");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->exists);
    EXPECT_TRUE(missing->data.fields.empty());
}

TEST_F(LocalServicesTest, SetReplacesTheWholeDocument) {
    const std::string me = signInAsGuest();
    ASSERT_TRUE(write("rank", me, Document().add("names", plat::textValue("A")).add("stage", std::int64_t(5))).ok());
    // The second write names only the stage, and the names field from the first is gone
    // afterwards: a write replaces the document and does not merge into it.
    ASSERT_TRUE(write("rank", me, Document().add("stage", std::int64_t(9))).ok());
    const auto got = read("rank", me);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.value.data, Document().add("stage", std::int64_t(9)));
    // An empty document still exists.
    ASSERT_TRUE(write("rank", me, Document()).ok());
    EXPECT_TRUE(read("rank", me).value.exists);
    EXPECT_TRUE(read("rank", me).value.data.fields.empty());
}

// ---- queries ----

struct QueryCase {
    const char* name;
    std::vector<plat::OrderBy> order;
    // 0 means no cut, as the rows that list every match show.
    int limit;
    // The ids expected in the answer, in this exact order.
    std::vector<std::string> ids;
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Stages of every kind, ties on the stage and on both fields, and documents without the fields.
void seedRanking(plat::ServicesDb& db) {
    // A null time leaves the field out altogether, which is different from storing a null value in
    // it.
    auto doc = [](FieldValue stage, const char* time) {
        Document d;
        d.add("stage", std::move(stage));
        if (time) d.add("time", plat::textValue(time));
        return d;
    };
    const std::pair<const char*, Document> docs[] = {
        {"a", doc(std::int64_t(500), "05/31/2020 10:00:00")},
        {"b", doc(std::int64_t(500), "05/31/2020 09:00:00")},
        {"e", doc(std::int64_t(500), "05/31/2020 09:00:00")},  // ties with b on both fields
        {"c", doc(std::int64_t(501), "06/01/2020 08:00:00")},
        {"d", doc(499.5, "01/01/2021 00:00:00")},                   // a double between integers
        {"g", doc(plat::textValue("900"), "01/01/2020 00:00:00")},  // a text outranks every number
        {"h", doc(true, nullptr)},                                  // a truth value ranks below numbers
        {"n", doc(nullptr, nullptr)},                               // null ranks lowest
    };
    for (const auto& [id, d] : docs) ASSERT_TRUE(db.writeDocument("rank", id, d)) << db.lastError();
    // This one has no stage, so it is missing from the queries ordered by stage.
    ASSERT_TRUE(db.writeDocument("rank", "f", Document().add("names", plat::textValue("no stage"))));
    // Its stage is higher than every number in rank, so it would show up near the top if a query
    // looked beyond its own collection.
    ASSERT_TRUE(db.writeDocument("other", "z", Document().add("stage", std::int64_t(10000))));
}

// Documents without a field named in the order drop out: h and n have no time, so the first row
// lists six ids. There 500 is shared by a, b and e; b and e come first with 09:00, and their own
// tie goes by id. Ties go by rising id even when the field runs downwards, as in g, c, a, b. Times
// compare as text, so 01/01/2021 ranks below 05/31/2020.
const QueryCase kQueries[] = {
    {"StageDownThenTimeUp",
     {{"stage", Direction::Descending}, {"time", Direction::Ascending}},
     10,
     {"g", "c", "b", "e", "a", "d"}},
    {"TopThree", {{"stage", Direction::Descending}, {"time", Direction::Ascending}}, 3, {"g", "c", "b"}},
    {"StageUpTiesById", {{"stage", Direction::Ascending}}, 0, {"n", "h", "d", "a", "b", "e", "c", "g"}},
    {"StageDownTiesById", {{"stage", Direction::Descending}}, 4, {"g", "c", "a", "b"}},
    {"TimeDownTiesById", {{"time", Direction::Descending}}, 0, {"c", "a", "b", "e", "d", "g"}},
    {"NoOrderIsById", {}, 3, {"a", "b", "c"}},
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class DocumentQuery : public LocalServicesTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(DocumentQuery, OrdersByKindThenValueThenIdAndCuts) {
    seedRanking(*db);
    const QueryCase& c = GetParam();
    plat::Query q{"rank", c.order, c.limit};
    Got<plat::Answer<std::vector<plat::DocumentSnapshot>>> got;
    docs->query(q, got.callback());
    // The answer arrives through the queue, so before this drain there is nothing to look at.
    queue.drain();
    // The answer is tested for presence before its result is read, so a callback that never ran
    // fails here with "no answer".
    ASSERT_TRUE(got.answer && got.answer->ok()) << (got.answer ? got.answer->message : "no answer");
    std::vector<std::string> ids;
    for (const auto& s : got.answer->value) {
        EXPECT_TRUE(s.exists);
        EXPECT_FALSE(s.data.fields.empty());
        ids.push_back(s.id);
    }
    EXPECT_EQ(ids, c.ids);
}
INSTANTIATE_TEST_SUITE_P(Table, DocumentQuery, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

// Sorting by stage must not move it to the front of the document: the fields come back as time,
// uid, stage, the order in which they were added.
TEST_F(LocalServicesTest, QueryAnswersWholeDocumentsInTheirFieldOrder) {
    const Document stored =
        Document().add("time", plat::textValue("t")).add("uid", plat::textValue("p")).add("stage", std::int64_t(3));
    ASSERT_TRUE(db->writeDocument("rank", "p", stored));
    Got<plat::Answer<std::vector<plat::DocumentSnapshot>>> got;
    docs->query(plat::Query{"rank"}.order("stage", Direction::Descending).limitTo(10), got.callback());
    queue.drain();
    ASSERT_TRUE(got.answer && got.answer->ok());
    ASSERT_EQ(got.answer->value.size(), 1u);
    EXPECT_EQ(got.answer->value[0].data, stored);
}

// ---- the players' rules ----

struct RuleCase {
    const char* name;
    bool signedIn;
    const char* collection;
    const char* id;  // "ME" stands for the caller's own user id
    // The error code alone is compared, so the wording of a refusal can change freely.
    ServiceError expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Owning the id is needed but not enough: in banned and version a write is refused even under the
// caller's own id. With nobody signed in the answer is NotSignedIn, not PermissionDenied, so a
// caller can tell the two apart.
const RuleCase kRules[] = {
    {"OwnRankDocument", true, "rank", "ME", ServiceError::None},
    {"OwnDocumentElsewhere", true, "anything", "ME", ServiceError::None},
    {"AnotherPlayersDocument", true, "rank", "someoneElse", ServiceError::PermissionDenied},
    {"OwnBanDocument", true, "banned", "ME", ServiceError::PermissionDenied},
    {"TheVersionDocument", true, "version", "version", ServiceError::PermissionDenied},
    {"VersionKeyedByOwnId", true, "version", "ME", ServiceError::PermissionDenied},
    {"NobodySignedIn", false, "rank", "ME", ServiceError::NotSignedIn},
};

class WriteRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WriteRules, ArePlayerOwnedAndKeepTheBackOfficesCollections) {
    const RuleCase& c = GetParam();
    std::optional<plat::User> caller;
    // The user's id is literally "ME", so the table's ids can be passed on without replacing
    // anything. The rule is called directly, with no database or queue involved.
    if (c.signedIn) caller = plat::User{"ME", "", true, {}};
    EXPECT_EQ(plat::checkPlayerWrite(caller, c.collection, c.id).error, c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, WriteRules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalServicesTest, ARefusedWriteChangesNothing) {
    const Document theirs = Document().add("stage", std::int64_t(700));
    // Seeded through the database itself, which is not bound by the players' rules; a player could
    // not write this document.
    ASSERT_TRUE(db->writeDocument("rank", "someoneElse", theirs));

    // Before sign-in nobody may write, not even to an id that will be theirs.
    EXPECT_EQ(write("rank", "someoneElse", Document()).error, ServiceError::NotSignedIn);
    const std::string me = signInAsGuest();
    EXPECT_EQ(write("rank", "someoneElse", Document().add("stage", std::int64_t(1))).error,
              ServiceError::PermissionDenied);
    EXPECT_EQ(write("banned", me, Document()).error, ServiceError::PermissionDenied);
    EXPECT_EQ(write("version", "version", Document().add("version_google", plat::textValue("0.0.1"))).error,
              ServiceError::PermissionDenied);

    // Checked in the database directly, so a refusal that was reported but still stored something
    // would be noticed.
    EXPECT_EQ(db->readDocument("rank", "someoneElse")->data, theirs);
    EXPECT_FALSE(db->readDocument("banned", me)->exists);
    EXPECT_FALSE(db->readDocument("version", "version")->exists);
    // Reads are open to every player.
    EXPECT_EQ(read("rank", "someoneElse").value.data, theirs);
}

struct BadCallCase {
    const char* name;
    const char* collection;
    const char* id;
    Document doc;
};

TEST_F(LocalServicesTest, MalformedCallsAreInvalidArguments) {
    // Signing in first rules out NotSignedIn as the cause of a refusal. The string also has to
    // outlive the table below, which keeps pointers into it.
    const std::string me = signInAsGuest();
    // The empty id, a/b and .. are not the caller's id either, yet the expected answer is
    // InvalidArgument: the shape of a call is judged before its ownership.
    const BadCallCase bad[] = {
        {"EmptyCollection", "", me.c_str(), Document()},
        {"EmptyId", "rank", "", Document()},
        {"SlashInId", "rank", "a/b", Document()},
        {"DotDot", "rank", "..", Document()},
        {"RepeatedField", "rank", me.c_str(), Document().add("x", std::int64_t(1)).add("x", std::int64_t(2))},
        {"UnnamedField", "rank", me.c_str(), Document().add("", std::int64_t(1))},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(write(c.collection, c.id, c.doc).error, ServiceError::InvalidArgument) << c.name;
    }
    // The last two rows used a valid collection and the caller's own id, so this shows that their
    // bad fields left no document behind.
    EXPECT_FALSE(read("rank", me).value.exists);

    // Five order fields are refused, while the queries above use up to two. The other two bad
    // queries have a negative limit and an empty collection name.
    plat::Query tooMany{"rank"};
    for (int i = 0; i < 5; ++i) tooMany.order("f" + std::to_string(i));
    for (const plat::Query& q : {tooMany, plat::Query{"rank"}.limitTo(-1), plat::Query{""}}) {
        Got<plat::Answer<std::vector<plat::DocumentSnapshot>>> got;
        // Even a query refused for its arguments answers by callback through the queue, so callers
        // need just one path for errors.
        docs->query(q, got.callback());
        queue.drain();
        ASSERT_TRUE(got.answer);
        EXPECT_EQ(got.answer->error, ServiceError::InvalidArgument);
    }
}

// ---- completions ----

TEST_F(LocalServicesTest, EveryCompletionWaitsForTheMainThreadQueueInCallOrder) {
    // The sign-in has to be finished before the calls below, both to supply the id and to leave
    // nothing of its own in the count of pending completions.
    const std::string me = signInAsGuest();
    std::vector<std::string> order;
    // The callbacks write to locals by reference, so the queue must be drained before this test
    // returns.
    docs->set("rank", me, Document().add("stage", std::int64_t(1)), [&](const plat::Completion& c) {
        EXPECT_TRUE(c.ok());
        order.push_back("set");
    });
    // The get is issued before the set has reported back and still finds the document: calls take
    // effect in the order they are made.
    docs->get("rank", me, [&](const plat::Answer<plat::DocumentSnapshot>& a) {
        EXPECT_TRUE(a.value.exists);
        order.push_back("get");
    });
    docs->query(plat::Query{"rank"}.order("stage"), [&](const auto&) { order.push_back("query"); });
    signIn->signInAnonymously([&](const auto&) { order.push_back("signIn"); });
    EXPECT_TRUE(order.empty()) << "a completion ran inside its call";
    // One entry for each of the four calls, sign-in included, so all the services share one queue
    // and one order.
    EXPECT_EQ(queue.pending(), 4u);
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"set", "get", "query", "signIn"}));
}

// ---- the scripted stand-in ----

class ScriptedDatabase : public LocalServicesTest {
protected:
    // Wraps the real documents service and the same queue. As a member of the derived fixture it
    // is built after the base's members and destroyed before them.
    plat::ScriptedDocumentDatabase fake{docs, queue};

    // Drains until the answer came, at most `limit` times; answers how many drains it took (0: never).
    template <class G>
    int drainsUntil(const G& got, int limit = 100) {
        // Drains before it looks, so an answer that is already queued counts as 1 and not 0.
        for (int i = 1; i <= limit; ++i) {
            queue.drain();
            if (got.answer) return i;
        }
        return 0;
    }
};

TEST_F(ScriptedDatabase, FailAndCancelNeverReachTheDatabase) {
    const std::string me = signInAsGuest();
    // Cues are kept by call name and used in the order pushed: the first set is refused, the
    // second cancelled.
    fake.cues.push("set", plat::Cue::fail(ServiceError::PermissionDenied));
    fake.cues.push("set", plat::Cue::cancel());
    Got<plat::Completion> first, second, third;
    fake.set("rank", me, Document().add("stage", std::int64_t(1)), first.callback());
    fake.set("rank", me, Document().add("stage", std::int64_t(2)), second.callback());
    // A scripted failure also waits for the queue, like a real answer.
    EXPECT_FALSE(first.answer);
    queue.drain();
    ASSERT_TRUE(first.answer && second.answer);
    EXPECT_TRUE(first.answer->failed());
    EXPECT_EQ(first.answer->error, ServiceError::PermissionDenied);
    EXPECT_TRUE(second.answer->cancelled());
    EXPECT_FALSE(db->readDocument("rank", me)->exists);

    // The cues are used up: the next call is real.
    fake.set("rank", me, Document().add("stage", std::int64_t(3)), third.callback());
    queue.drain();
    ASSERT_TRUE(third.answer && third.answer->ok());
    EXPECT_EQ(db->readDocument("rank", me)->data.integer("stage"), 3);
    // Calls are recorded whether a cue answered them or the database did, so all three appear.
    EXPECT_EQ(fake.cues.calls(), (std::vector<std::string>{"set rank/" + me, "set rank/" + me, "set rank/" + me}));
}

TEST_F(ScriptedDatabase, DelayAddsExactlyThatManyFrames) {
    for (int frames : {0, 1, 3}) {
        fake.cues.push("get", plat::Cue::delay(frames));
        Got<plat::Answer<plat::DocumentSnapshot>> got;
        fake.get("rank", "x", got.callback());
        // The extra one is the drain an undelayed answer needs as well: a delay of 0 takes 1
        // drain, a delay of 3 takes 4.
        EXPECT_EQ(drainsUntil(got), frames + 1) << frames;
        // Document x does not exist, but reading a missing document is no error, so the answer is
        // still ok.
        EXPECT_TRUE(got.answer->ok());
    }
}

TEST_F(ScriptedDatabase, NeverHoldsTheAnswerUntilReleased) {
    ASSERT_TRUE(db->writeDocument("banned", "u1", Document().add("reason", plat::textValue("cheat"))));
    fake.cues.always("get", plat::Cue::never());
    Got<plat::Answer<plat::DocumentSnapshot>> got;
    fake.get("banned", "u1", got.callback());
    EXPECT_EQ(drainsUntil(got, 200), 0);
    // The answer is kept aside, not lost, which is what lets the test release it later.
    EXPECT_EQ(fake.held.size(), 1u);
    // Releasing is given the queue, and a drain has to follow before the answer is looked at.
    fake.held.release(queue);
    queue.drain();
    ASSERT_TRUE(got.answer);
    EXPECT_EQ(got.answer->value.data.text("reason"), "cheat");
    // Guards against an answer being delivered twice, once from the hold and once by the original
    // call.
    EXPECT_EQ(got.calls, 1);
}

TEST_F(ScriptedDatabase, AStandingCueServesOnceThePushedOnesAreUsed) {
    // A pushed cue goes before the standing one: the first query gets its real answer, and the
    // other two fail by the standing cue, which is not used up.
    fake.cues.push("query", plat::Cue::answer());
    fake.cues.always("query", plat::Cue::fail());
    std::vector<bool> ok;
    for (int i = 0; i < 3; ++i) fake.query(plat::Query{"rank"}, [&](const auto& a) { ok.push_back(a.ok()); });
    queue.drain();
    EXPECT_EQ(ok, (std::vector<bool>{true, false, false}));
}

// ---- when the file cannot be used ----

TEST(LocalServicesFile, AFileThatIsNotADatabaseIsRefusedAndLeftAsItIs) {
    const auto file = freshFolder("not-a-db") / "services.db";
    const std::string junk(4096, 'x');
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the services open it.
    std::ofstream(file, std::ios::binary) << junk;

    eng::MainThreadQueue queue;
    std::string error;
    auto services = plat::OpenLocalServices(file, {}, queue, &error);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // Failing to open still gives a full set of services, so callers need no null checks and learn
    // of the trouble from the answers.
    ASSERT_TRUE(services && services->readiness && services->signIn && services->documents);

    Got<plat::Answer<plat::Readiness>> ready;
    Got<plat::Answer<plat::User>> user;
    Got<plat::Answer<plat::DocumentSnapshot>> doc;
    services->readiness->checkDependencies(ready.callback());
    services->signIn->signInAnonymously(user.callback());
    services->documents->get("rank", "x", doc.callback());
    queue.drain();
    // Readiness reports the trouble as its value, while sign-in and documents report it as an
    // error.
    EXPECT_EQ(ready.answer->value, plat::Readiness::Unavailable);
    EXPECT_EQ(user.answer->error, ServiceError::Unavailable);
    EXPECT_EQ(doc.answer->error, ServiceError::Unavailable);

    // Binary mode on both sides keeps line-ending conversion out of the comparison, which shows
    // that the refused file was not overwritten.
    std::ifstream in(file, std::ios::binary);
    std::stringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), junk);
}

TEST(LocalServicesFile, AFreshFileIsReady) {
    // freshFolder creates only "fresh"; the folder "deeper" does not exist yet, so opening the
    // services has to create it.
    const auto file = freshFolder("fresh") / "deeper" / "services.db";
    eng::MainThreadQueue queue;
    std::string error;
    auto services = plat::OpenLocalServices(file, {}, queue, &error);
    EXPECT_TRUE(error.empty()) << error;
    Got<plat::Answer<plat::Readiness>> ready;
    services->readiness->checkDependencies(ready.callback());
    queue.drain();
    EXPECT_EQ(ready.answer->value, plat::Readiness::Available);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
