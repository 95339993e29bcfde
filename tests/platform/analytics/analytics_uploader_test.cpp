#include "tests/platform/analytics/outbox_file.h"
#include "platform/analytics/analytics_uploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/outbox_line.h"
#include "platform/analytics/scripted_event_sink.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plat::AnalyticsParam;
using plat::AnalyticsUploader;
using plat::OutboxEvent;
using plat::ScriptedEventSink;
using Step = AnalyticsUploader::Step;
using Kind = ScriptedEventSink::Cue::Kind;

// A data folder with an outbox, a game's writer over it and a scripted server. The uploader is
// stepped by hand (pump()), as its worker would step it, so every attempt is exact.
class Outbox : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    std::shared_ptr<ScriptedEventSink> server = std::make_shared<ScriptedEventSink>();
    AnalyticsUploader::Limits limits;
    std::vector<std::string> warnings;
    std::mutex warningsMutex;
    int nextLevel = 1;

    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::path(VELLUM_TEST_OUTPUT_DIR) / ("outbox-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "analytics.jsonl";
        eng::log::setSink([this](eng::log::Level level, std::string_view, std::string_view message) {
            std::lock_guard lock(warningsMutex);
            if (level != eng::log::Level::Info) warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        eng::log::setSink({});
        fs::remove_all(dir);
    }

    std::shared_ptr<AnalyticsUploader> uploader() { return std::make_shared<AnalyticsUploader>(file, server, limits); }
    // `count` level-ups written through the game's writer, as a frame would report them.
    void write(int count, const std::shared_ptr<AnalyticsUploader>& up = {}) {
        plat::JsonLinesAnalytics writer(file, nullptr, up);
        writer.setUserId("u1");
        for (int i = 0; i < count; ++i)
            writer.logEvent("level_up",
                            {AnalyticsParam::text("time", "t"), AnalyticsParam::integer("level", nextLevel++)});
        writer.flush();
    }
    std::vector<OutboxEvent> fileEvents() const { return analytics_test::OutboxEventsIn(file); }
    static std::vector<std::string> idsOf(const std::vector<OutboxEvent>& events) {
        std::vector<std::string> out;
        for (const OutboxEvent& e : events) out.push_back(e.id);
        return out;
    }
    // Pumps until the uploader has nothing more to do, at most `limit` attempts.
    static int drain(AnalyticsUploader& up, int limit = 100) {
        int steps = 0;
        while (steps < limit && up.pump() != Step::Idle) ++steps;
        return steps;
    }
};

TEST_F(Outbox, EveryLineGetsAnIdOfItsOwn) {
    write(500);
    std::set<std::string> ids;
    for (const OutboxEvent& e : fileEvents()) {
        EXPECT_TRUE(plat::IsEventId(e.id)) << e.id;
        ids.insert(e.id);
    }
    EXPECT_EQ(ids.size(), 500u);
}

// The lines go out in the order written, a few hundred at a time, each batch confirmed before the
// next; the confirmed point follows the last confirmed line.
TEST_F(Outbox, SendsTheLinesInOrderInBatchesOfAtMostTheLimit) {
    auto up = uploader();
    write(600, up);
    EXPECT_EQ(up->pump(), Step::Stored);
    EXPECT_EQ(up->pump(), Step::Stored);
    EXPECT_EQ(up->pump(), Step::Stored);
    EXPECT_EQ(up->pump(), Step::Idle);
    std::vector<std::size_t> sizes;
    for (const auto& c : server->calls()) sizes.push_back(c.events);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{250, 250, 100}));
    EXPECT_EQ(server->stored(), fileEvents()) << "same events, same order, same parameters";
    EXPECT_EQ(up->confirmedOffset(), fs::file_size(file));
    EXPECT_EQ(up->storedEvents(), 600);
}

// A folder that first meets a server keeps what it recorded before on the device; what follows is
// sent.
TEST_F(Outbox, AFolderThatFirstMeetsAServerSendsOnlyWhatFollows) {
    write(3);
    auto up = uploader();
    EXPECT_EQ(up->pump(), Step::Idle);
    write(2, up);
    drain(*up);
    const auto all = fileEvents();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(server->stored(), std::vector<OutboxEvent>(all.begin() + 3, all.end()));
}

// Whatever the server answers, each event ends up stored once, and the confirmed point moves only
// on a confirmation.
struct AnswerCase {
    const char* name;
    Kind first;
    Step step;
    long long duplicates;  // events the server received again
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
const AnswerCase kAnswers[] = {
    {"Unreachable", Kind::Unreachable, Step::Unreachable, 0},
    {"NotSignedInYet", Kind::NotReady, Step::NotReady, 0},
    {"StoredButTheAnswerWasLost", Kind::StoreThenLose, Step::Unreachable, 10},
};
class OutboxAnswer : public Outbox, public ::testing::WithParamInterface<AnswerCase> {};
TEST_P(OutboxAnswer, TheBatchIsSentAgainUntilConfirmedAndStoredOnce) {
    auto up = uploader();
    write(10, up);
    server->push({GetParam().first});
    EXPECT_EQ(up->pump(), GetParam().step);
    EXPECT_EQ(up->confirmedOffset(), 0u);
    EXPECT_EQ(up->pump(), Step::Stored);
    EXPECT_EQ(up->pump(), Step::Idle);
    EXPECT_EQ(server->stored(), fileEvents());
    EXPECT_EQ(server->duplicates(), GetParam().duplicates);
}
INSTANTIATE_TEST_SUITE_P(Table, OutboxAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// A restart reads the confirmed point back: what was confirmed is not sent again, what was not is.
TEST_F(Outbox, ARestartSendsWhatWasNotConfirmedAndNothingTwice) {
    limits.maxBatchEvents = 4;
    {
        auto up = uploader();
        write(10, up);
        EXPECT_EQ(up->pump(), Step::Stored);
        server->push({Kind::Unreachable});
        EXPECT_EQ(up->pump(), Step::Unreachable);
    }          // the game ends
    write(3);  // offline at the next start, before the uploader looks
    auto again = uploader();
    drain(*again);
    EXPECT_EQ(server->stored(), fileEvents());
    EXPECT_EQ(server->duplicates(), 0);
}

// The process dies after the server stored a batch and before the confirmation reached the disk:
// the next start sends that batch again, and the server keeps it once.
TEST_F(Outbox, AGameKilledBetweenSendingAndConfirmingSendsTheRestAfterRestart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path serverFile = dir / "server.jsonl";
    limits.maxBatchEvents = 4;
    EXPECT_EXIT(
        {
            auto killedServer = std::make_shared<ScriptedEventSink>(serverFile);
            AnalyticsUploader up(file, killedServer, limits);
            write(10);
            up.pump();  // stored and confirmed
            killedServer->push({Kind::StoreThenKill});
            up.pump();  // stored, then killed before confirming
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    auto restarted = std::make_shared<ScriptedEventSink>(serverFile);
    ASSERT_EQ(restarted->stored().size(), 8u) << "two batches reached the server before the kill";
    AnalyticsUploader up(file, restarted, limits);
    drain(up);
    EXPECT_EQ(restarted->stored(), fileEvents());
    EXPECT_EQ(restarted->duplicates(), 4) << "only the unconfirmed batch came again";
}

// Lines that cannot be sent (an older build's, half a line left by a kill, noise) are passed over
// and counted; the lines around them go out.
TEST_F(Outbox, LinesThatDoNotReadArePassedOver) {
    auto up = uploader();
    write(2, up);
    std::ofstream(file, std::ios::app) << R"({"event":"login","user":"u1","params":[]})"
                                       << "\n"
                                       << "not json\n"
                                       << R"({"event":"level_up","id":"0123)";  // killed mid-line
    write(2, up);                                                               // starts a line of its own
    drain(*up);
    EXPECT_EQ(server->stored(), fileEvents());
    EXPECT_EQ(server->stored().size(), 4u);
    EXPECT_EQ(up->passedOverLines(), 3);
    EXPECT_EQ(up->confirmedOffset(), fs::file_size(file));
}

// The confirmed point is checked against the file it names; when it no longer fits, the uploader
// finds the line it names or sends the file again (the server keeps each event once). Nothing is
// lost and nothing is stored twice.
struct PointCase {
    const char* name;
    std::string (*point)(const fs::path& file, const std::vector<OutboxEvent>& events);
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
const PointCase kPoints[] = {
    {"Missing", [](const fs::path&, const std::vector<OutboxEvent>&) { return std::string("<none>"); }},
    {"Unreadable", [](const fs::path&, const std::vector<OutboxEvent>&) { return std::string("garbage\n"); }},
    {"PastTheEnd", [](const fs::path&, const std::vector<OutboxEvent>& e) { return "99999999 " + e[3].id + "\n"; }},
    {"OffsetOfAnotherLine", [](const fs::path&, const std::vector<OutboxEvent>& e) { return "5 " + e[3].id + "\n"; }},
    {"IdNoLongerInTheFile",
     [](const fs::path& f, const std::vector<OutboxEvent>&) {
         return std::to_string(fs::file_size(f) / 2) + " ffffffffffffffffffffffffffffffff\n";
     }},
};
class OutboxPoint : public Outbox, public ::testing::WithParamInterface<PointCase> {};
TEST_P(OutboxPoint, APointThatDoesNotFitNeitherLosesNorDoublesAnEvent) {
    limits.maxBatchEvents = 4;
    {
        auto up = uploader();
        write(8, up);
        up->pump();  // the first four are on the server
    }
    const auto events = fileEvents();
    const std::string point = GetParam().point(file, events);
    const fs::path confirmed = AnalyticsUploader::confirmedPathOf(file);
    if (point == "<none>") fs::remove(confirmed);
    else std::ofstream(confirmed, std::ios::trunc) << point;
    auto again = uploader();
    write(2, again);
    drain(*again);
    const auto stored = server->stored();
    const auto all = fileEvents();
    if (point == "<none>") {
        // Without a point the folder is new to the server: only what follows goes.
        EXPECT_EQ(stored.size(), 6u);
        EXPECT_EQ(std::vector<OutboxEvent>(stored.begin() + 4, stored.end()),
                  std::vector<OutboxEvent>(all.end() - 2, all.end()));
    } else {
        EXPECT_EQ(stored, all);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, OutboxPoint, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Found by its id when the offset is off: the events after it go, none before it again.
TEST_F(Outbox, APointWhoseOffsetIsOffIsFoundByItsId) {
    limits.maxBatchEvents = 4;
    {
        auto up = uploader();
        write(8, up);
        up->pump();
    }
    const auto events = fileEvents();
    std::ofstream(AnalyticsUploader::confirmedPathOf(file), std::ios::trunc) << "7 " << events[3].id << "\n";
    auto again = uploader();
    drain(*again);
    EXPECT_EQ(server->stored(), events);
    EXPECT_EQ(server->duplicates(), 0);
}

// A game deletes nothing while the server confirms: past its limit the outbox loses the lines the
// server holds, silently.
TEST_F(Outbox, PastItsLimitTheOutboxDropsWhatTheServerConfirmed) {
    limits.maxOutboxBytes = 8192;
    auto up = uploader();
    for (int round = 0; round < 20; ++round) {
        write(20, up);
        drain(*up);
        EXPECT_LE(fs::file_size(file), limits.maxOutboxBytes);
    }
    EXPECT_EQ(server->stored().size(), 400u);
    EXPECT_EQ(up->droppedUnsent(), 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const auto kept = fileEvents();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), server->stored().back()) << "the newest lines stay on the device";
}

// While the server cannot be reached the unsent lines pass the limit: the oldest go first, counted,
// and the log says so; the newest reach the server once it is back.
TEST_F(Outbox, PastItsLimitWhileOfflineTheOldestUnsentAreDroppedCountedAndLogged) {
    limits.maxOutboxBytes = 8192;
    server->setStanding({Kind::Unreachable});
    auto up = uploader();
    std::vector<OutboxEvent> written;
    for (int round = 0; round < 10; ++round) {
        write(20, up);
        up->pump();
        EXPECT_LE(fs::file_size(file), limits.maxOutboxBytes);
    }
    EXPECT_GT(up->droppedUnsent(), 0);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("oldest were dropped"), std::string::npos) << warnings.back();
    const auto held = fileEvents();
    EXPECT_EQ(std::size_t(up->droppedUnsent()) + held.size(), 200u) << "every event is either held or counted";
    EXPECT_EQ(held.back().params[1], AnalyticsParam::integer("level", 200)) << "the newest stay";

    server->setStanding({Kind::Store});
    drain(*up);
    EXPECT_EQ(server->stored(), held);
}

struct DelayCase {
    int failures;
    long long ms;
};
TEST(OutboxRetry, BacksOffFromTheFirstRetryDoublingUpToTheLongest) {
    AnalyticsUploader::Limits limits;
    const fs::path file = fs::path(VELLUM_TEST_OUTPUT_DIR) / "outbox-retry" / "analytics.jsonl";
    fs::create_directories(file.parent_path());
    AnalyticsUploader up(file, std::make_shared<ScriptedEventSink>(), limits);
    const DelayCase cases[] = {{1, 2000}, {2, 4000}, {3, 8000}, {5, 32000}, {6, 60000}, {7, 60000}, {1000, 60000}};
    for (const DelayCase& c : cases) EXPECT_EQ(up.retryDelay(c.failures).count(), c.ms) << c.failures;
    fs::remove_all(file.parent_path());
}

// The worker, with short intervals: the same rules in real time.
class OutboxWorker : public Outbox {
protected:
    void SetUp() override {
        Outbox::SetUp();
        limits.batchInterval = 40ms;
        limits.firstRetry = 20ms;
        limits.longestRetry = 80ms;
    }
};

// Events written while the server is down wait, with the attempts backing off, and all go once it
// is back.
TEST_F(OutboxWorker, SendsWhatWasWrittenOfflineOnceTheServerIsBack) {
    server->setStanding({Kind::Unreachable});
    auto up = uploader();
    up->start();
    write(600, up);
    while (server->calls().size() < 5) std::this_thread::sleep_for(5ms);
    server->setStanding({Kind::Store});
    ASSERT_TRUE(server->waitForStored(600, 20s));
    up->stop();
    EXPECT_EQ(server->stored(), fileEvents());
    const auto calls = server->calls();
    // Failed attempts back off: at least 20, 40, 80, 80 ms apart.
    const std::chrono::milliseconds least[] = {20ms, 40ms, 80ms, 80ms};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(calls[i + 1].at - calls[i].at, least[i]) << i;
    // Confirmed batches: no more than one per interval.
    for (std::size_t i = calls.size() - 2; i + 1 < calls.size(); ++i)
        EXPECT_GE(calls[i + 1].at - calls[i].at, limits.batchInterval);
}

// Stopping cuts short a call the server does not answer; what it carried is sent at the next start.
TEST_F(OutboxWorker, StoppingCutsShortAnUnansweredCallAndTheNextStartSendsIt) {
    server->push({Kind::Store, 60s});
    {
        auto up = uploader();
        up->start();
        write(5, up);
        while (server->calls().empty()) std::this_thread::sleep_for(5ms);
        up->stop();
        EXPECT_EQ(up->confirmedOffset(), 0u);
    }
    EXPECT_TRUE(server->stored().empty());
    server = std::make_shared<ScriptedEventSink>();
    auto up = uploader();
    up->start();
    ASSERT_TRUE(server->waitForStored(5, 20s));
    EXPECT_EQ(server->stored(), fileEvents());
}

// While the uploader rewrites the file, a frame's write waits for the next frame instead of the
// rewrite; nothing is lost.
TEST_F(OutboxWorker, AWriteDuringARewriteWaitsForTheNextFrame) {
    auto up = uploader();
    auto now = std::chrono::steady_clock::now();
    plat::JsonLinesAnalytics writer(
        file, [&now] { return now; }, up);
    writer.setUserId("u1");
    writer.logEvent("login", {});
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, done = false;
    std::thread rewriter([&] {
        std::lock_guard rewriting(up->fileMutex());
        std::unique_lock lock(m);
        holding = true;
        cv.notify_all();
        cv.wait(lock, [&] { return done; });
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return holding; });
    }
    writer.update();
    EXPECT_EQ(writer.heldLines(), 1u) << "the frame went on without writing";
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    rewriter.join();
    writer.update();
    EXPECT_EQ(writer.heldLines(), 0u);
    EXPECT_EQ(fileEvents().size(), 1u);
}

}  // namespace
