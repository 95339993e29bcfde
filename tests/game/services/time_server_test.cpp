#include "game/services/time_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "platform/daytime_responder.h"
#include "platform/device_clock.h"
#include "tests/game/services/scripted_daytime.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using time_test::ScriptedDaytime;

// A device time well after the build, so every answer near it is plausible.
const UtcTime kNow = BuildDate() + days{40} + hours{12};

// A TimeServer in a scene of its own, over a memory store and a device clock the test sets.
class TimeServerTest : public ::testing::Test {
protected:
    ScriptedDaytime daytime;  // before the app: the worker uses it until the app ends
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    std::shared_ptr<platform::ManualDeviceClock> clock = std::make_shared<platform::ManualDeviceClock>(kNow);
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    TimeServer* ts = nullptr;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(store);
        app.setService<platform::DeviceClock>(clock);
        app.scenes().registerBuilder("Time", [this](eng::Scene& s) { ts = &s.spawn("TimeServer").add<TimeServer>(); });
        app.scenes().load("Time");
    }
    // `n` servers "s0".."s(n-1)" answered by the script; the worker starts in the frame stepped here.
    void startScripted(int n) {
        for (int i = 0; i < n; ++i) ts->settings.servers.push_back({"s" + std::to_string(i), 13});
        daytime.install(*ts);
        app.step();
    }
    // The order of the servers asked, as their positions ("0120").
    std::string askedIndexes() {
        std::string out;
        for (const auto& a : daytime.asked()) out += a.substr(1, a.find(':') - 1);
        return out;
    }
};

eng::FetchResult scripted(char c) {
    switch (c) {
        case 's': return ScriptedDaytime::time(kNow);
        case 'e': return ScriptedDaytime::answer("");
        case 'g': return ScriptedDaytime::answer("\n59000 garbage\n");
        case 'y': return ScriptedDaytime::time(sys_days{year{2000} / 12 / 31} + hours{23});
        case 'o': return ScriptedDaytime::time(BuildDate() - days{2});
        case 'L': return ScriptedDaytime::failure(eng::FetchError::TooLarge);
        case 't': return ScriptedDaytime::failure(eng::FetchError::ReadTimeout);
        case 'n': return ScriptedDaytime::failure(eng::FetchError::Resolve);
        default: return ScriptedDaytime::failure(eng::FetchError::Refused);
    }
}

struct RotationCase {
    const char* name;
    int servers;
    const char* script;  // s good, f refused, n no name, e empty, g garbage, y year 2000, o before the build,
                         // L too large, t read time-out
    const char* asked;   // positions asked, the last one waiting for more script
    int failures;        // networkCount at the end
};
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

const RotationCase kRotations[] = {
    {"success_keeps_the_server", 3, "sss", "0000", 0},
    {"failures_advance", 3, "ff", "012", 2},
    {"wraps_to_the_first_after_the_last", 3, "fff", "0120", 3},
    {"success_after_a_failure_stays_there", 3, "fss", "0111", 0},
    {"one_server_is_asked_again", 1, "fsf", "0000", 1},
    {"unresolved_name_fails", 2, "n", "01", 1},
    {"empty_answer_fails", 2, "e", "01", 1},
    {"garbage_fails", 2, "g", "01", 1},
    {"year_2000_fails", 2, "y", "01", 1},
    {"two_days_before_the_build_fails", 2, "o", "01", 1},
    {"answer_past_the_cap_fails", 2, "L", "01", 1},
    {"read_time_out_fails", 2, "t", "01", 1},
    {"failures_count_until_a_success", 4, "ffgefs", "0123011", 0},
};

class ServerRotation : public TimeServerTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ServerRotation, SuccessKeepsTheServerAndFailuresMoveOn) {
    const auto& c = GetParam();
    for (const char* p = c.script; *p; ++p) daytime.push(scripted(*p));
    startScripted(c.servers);
    ASSERT_TRUE(daytime.waitForConnections(std::string_view(c.asked).size()));
    EXPECT_EQ(askedIndexes(), c.asked);
    EXPECT_EQ(ts->networkCount(), c.failures);
    EXPECT_EQ(ts->serverIndex(), c.asked[std::string_view(c.asked).size() - 1] - '0');
    const bool answered = std::string_view(c.script).find('s') != std::string_view::npos;
    EXPECT_EQ(ts->known(), answered);
    EXPECT_EQ(ts->ServerTime(), answered ? kNow : kMinDateTime);
}
INSTANTIATE_TEST_SUITE_P(Table, ServerRotation, ::testing::ValuesIn(kRotations),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerTimeCase {
    const char* name;
    UtcTime answer;
    bool accepted;
};
void PrintTo(const AnswerTimeCase& c, std::ostream* os) { *os << c.name; }

const AnswerTimeCase kAnswerTimes[] = {
    {"half_a_day_before_the_build", BuildDate() - hours{12}, true},
    {"23_hours_past_the_device_clock", kNow + hours{23}, true},
    {"two_days_past_the_device_clock", kNow + days{2}, false},
    {"the_last_day_of_2099", sys_days{year{2099} / 12 / 31} + hours{23}, false},
    {"just_over_a_day_before_the_build", BuildDate() - hours{25}, false},
    {"the_last_second_of_2000", sys_days{year{2000} / 12 / 31} + hours{23} + minutes{59} + seconds{59}, false},
    {"the_first_day_of_2001_long_before_the_build", sys_days{year{2001} / 1 / 1}, false},
};

class AnswerTime : public TimeServerTest, public ::testing::WithParamInterface<AnswerTimeCase> {};

// A time the present cannot have is a failed poll: the time stays as it was, and the text comes from
// the device clock as after any first failure.
TEST_P(AnswerTime, OnlyAPlausibleTimeIsTaken) {
    const auto& c = GetParam();
    daytime.push(ScriptedDaytime::time(c.answer));
    startScripted(2);
    ASSERT_TRUE(daytime.waitForConnections(2));
    EXPECT_EQ(ts->ServerTime(), c.accepted ? c.answer : kMinDateTime);
    EXPECT_EQ(ts->networkCount(), c.accepted ? 0 : 1);
    EXPECT_EQ(ts->timestamp(), TimestampText(c.accepted ? c.answer : kNow));
}
INSTANTIATE_TEST_SUITE_P(Table, AnswerTime, ::testing::ValuesIn(kAnswerTimes),
                         [](const auto& info) { return std::string(info.param.name); });

// After a first answer a device clock set back is no reason to refuse the true time, and a far-future
// answer is refused whichever witness is asked; the time stays the last good one.
TEST_F(TimeServerTest, ALaterAnswerNeedsOnlyOneWitnessThatItIsNear) {
    daytime.push(ScriptedDaytime::time(kNow));
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(2));
    clock->set(floor<seconds>(kNow - days{365}));
    daytime.push(ScriptedDaytime::time(kNow + 10s));
    ASSERT_TRUE(daytime.waitForConnections(3));
    EXPECT_EQ(ts->ServerTime(), kNow + 10s);
    daytime.push(ScriptedDaytime::time(sys_days{year{2099} / 12 / 31}));
    ASSERT_TRUE(daytime.waitForConnections(4));
    EXPECT_EQ(ts->ServerTime(), kNow + 10s);
    EXPECT_EQ(ts->networkCount(), 1);
}

TEST_F(TimeServerTest, TimestampComesFromTheDeviceOnlyUntilTheFirstAnswer) {
    EXPECT_EQ(ts->timestamp(), "");
    daytime.push(ScriptedDaytime::failure());
    startScripted(2);
    ASSERT_TRUE(daytime.waitForConnections(2));
    EXPECT_EQ(ts->timestamp(), TimestampText(kNow));
    EXPECT_FALSE(ts->known());

    clock->advance(1h);  // a second failure keeps the first text
    daytime.push(ScriptedDaytime::failure());
    ASSERT_TRUE(daytime.waitForConnections(3));
    EXPECT_EQ(ts->timestamp(), TimestampText(kNow));

    const UtcTime answer = kNow + 2h + 5s;
    daytime.push(ScriptedDaytime::time(answer));
    ASSERT_TRUE(daytime.waitForConnections(4));
    EXPECT_EQ(ts->timestamp(), TimestampText(answer));
    EXPECT_EQ(ts->ServerTime(), answer);
}

TEST_F(TimeServerTest, EveryAttemptHasTimeOutsAndACap) {
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(1));
    const eng::FetchOptions o = daytime.options();
    EXPECT_EQ(o.connectTimeout, 5s);
    EXPECT_EQ(o.readTimeout, 5s);
    EXPECT_EQ(o.maxBytes, 1024u);
}

TEST_F(TimeServerTest, TenSecondsAfterASuccess) {
    daytime.push(scripted('s'));
    daytime.push(scripted('s'));
    startScripted(3);
    ASSERT_TRUE(daytime.waitForConnections(3));
    EXPECT_EQ(daytime.pauses(), (std::vector<milliseconds>{10s, 10s}));
}

// Offline, every server fails at once: the worker still opens at most one connection per 4 s, and
// backs off after each whole round, up to a minute.
TEST_F(TimeServerTest, AtMostOneConnectionPerFourSecondsWhileEveryServerFails) {
    for (int i = 0; i < 15; ++i) daytime.push(ScriptedDaytime::failure());
    startScripted(3);
    ASSERT_TRUE(daytime.waitForConnections(16));
    const auto at = daytime.connectedAt();
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 4s) << "connection " << i;
    EXPECT_EQ(daytime.pauses(),
              (std::vector<milliseconds>{4s, 4s, 8s, 4s, 4s, 16s, 4s, 4s, 32s, 4s, 4s, 60s, 4s, 4s, 60s}));
}

TEST_F(TimeServerTest, OneServerBacksOffToAMinuteAndASuccessStartsAfresh) {
    for (char c : std::string("fffffsf")) daytime.push(scripted(c));
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(8));
    EXPECT_EQ(daytime.pauses(), (std::vector<milliseconds>{8s, 16s, 32s, 60s, 60s, 10s, 8s}));
}

TEST_F(TimeServerTest, TellsEachNewTimeOnTheWorkerThread) {
    std::atomic<std::int64_t> told{0};
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    ts->SetOnTimeUpdated([&](UtcTime t) {
        told = t.time_since_epoch().count();
        onWorker = std::this_thread::get_id() != mainThread;
    });
    daytime.push(ScriptedDaytime::time(kNow + 7s));
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(2));
    EXPECT_EQ(told.load(), (kNow + 7s).time_since_epoch().count());
    EXPECT_TRUE(onWorker.load());
}

TEST_F(TimeServerTest, DisconnectTestActsOnlyInTheDevelopmentEditor) {
    ts->disconnectTest = true;
    daytime.push(scripted('s'));
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(2));
    EXPECT_TRUE(ts->known());  // not in the editor: the switch does nothing
    ts->StopWorker();

    ts->developmentEditor = true;
    daytime.push(scripted('s'));
    ts->setEnabled(false);
    ts->setEnabled(true);
    ASSERT_TRUE(daytime.waitForConnections(4));
    EXPECT_EQ(ts->ServerTime(), kMinDateTime);
    EXPECT_EQ(ts->networkCount(), 0);
}

TEST_F(TimeServerTest, DisablingStopsTheWorkerAndEnablingPollsAgain) {
    startScripted(1);
    ASSERT_TRUE(daytime.waitForConnections(1));
    EXPECT_TRUE(ts->polling());
    ts->setEnabled(false);
    EXPECT_FALSE(ts->polling());
    ts->setEnabled(true);
    EXPECT_TRUE(ts->polling());
    ASSERT_TRUE(daytime.waitForConnections(2));
}

// Where the servers come from. No case may reach the public list unless the program allows it, and
// even then the script answers, so nothing leaves this machine.
struct ChoiceCase {
    const char* name;
    std::vector<DaytimeHost> settings;
    std::optional<TimeServerConfig> config;
    const char* stored;  // the setting "time_servers"; null: absent
    std::vector<std::string> expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> publicList() {
    std::vector<std::string> out;
    for (const auto& h : TimeServer::DefaultServers()) out.push_back(h + ":13");
    return out;
}

const ChoiceCase kChoices[] = {
    {"nothing_configured_asks_nobody", {}, std::nullopt, nullptr, {}},
    {"a_test_without_the_program_never_gets_the_public_list", {}, TimeServerConfig{{}, false}, nullptr, {}},
    {"the_program_falls_back_to_the_public_list", {}, TimeServerConfig{{}, true}, nullptr, publicList()},
    {"the_setting_replaces_the_public_list",
     {},
     TimeServerConfig{{}, true},
     "127.0.0.1:1313, [::1]:1314",
     {"127.0.0.1:1313", "::1:1314"}},
    {"the_setting_without_the_program", {}, std::nullopt, "127.0.0.1:1313", {"127.0.0.1:1313"}},
    {"a_setting_of_junk_leaves_only_the_fallback", {}, TimeServerConfig{{}, false}, "h:0 /x", {}},
    {"the_command_line_replaces_the_setting",
     {},
     TimeServerConfig{{{"127.0.0.1", 2000}}, true},
     "127.0.0.1:1313",
     {"127.0.0.1:2000"}},
    {"the_component_settings_come_first",
     {{"127.0.0.1", 3000}},
     TimeServerConfig{{{"127.0.0.1", 2000}}, true},
     "127.0.0.1:1313",
     {"127.0.0.1:3000"}},
};

class ServerChoice : public TimeServerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ServerChoice, FollowsTheOrderOfTheSettings) {
    const auto& c = GetParam();
    if (c.config) app.setService(std::make_shared<TimeServerConfig>(*c.config));
    if (c.stored) store->setString(TimeServer::kServersKey, c.stored);
    ts->settings.servers = c.settings;
    daytime.install(*ts);
    app.step();
    std::vector<std::string> chosen;
    for (const auto& h : ts->servers()) chosen.push_back(h.host + ":" + std::to_string(h.port));
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(ts->polling(), !c.expected.empty());
    if (!c.expected.empty()) {
        ASSERT_TRUE(daytime.waitForConnections(1));
        EXPECT_EQ(daytime.asked().front(), c.expected.front());
    }
}
INSTANTIATE_TEST_SUITE_P(Table, ServerChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultServers, EighteenPublicNames) {
    const auto& list = TimeServer::DefaultServers();
    EXPECT_EQ(list.size(), 18u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 18u);
    for (const auto& h : list) EXPECT_TRUE(ParseDaytimeHost(h)) << h;
}

// The main thread reads while the worker publishes as fast as it can: every value read is whole.
// (Run under ThreadSanitizer too: the fields are shared without the game's own lock.)
TEST_F(TimeServerTest, ReadersSeeWholeValuesWhileTheWorkerWrites) {
    constexpr int kAnswers = 400;
    for (int i = 0; i < kAnswers; ++i)
        daytime.push(i % 3 == 2 ? ScriptedDaytime::failure() : ScriptedDaytime::time(kNow + seconds{i}));
    startScripted(2);
    int reads = 0;
    const auto deadline = steady_clock::now() + 5s;
    // At least one read, even when a loaded machine lets the worker take every answer first.
    do {
        const UtcTime t = ts->ServerTime();
        EXPECT_TRUE(t == kMinDateTime || (t >= kNow && t < kNow + seconds{kAnswers}));
        const std::string text = ts->timestamp();
        EXPECT_TRUE(text.empty() || ParseDateText(text)) << text;
        EXPECT_GE(ts->networkCount(), 0);
        ++reads;
    } while (daytime.asked().size() <= std::size_t(kAnswers) && steady_clock::now() < deadline);
    ASSERT_TRUE(daytime.waitForConnections(kAnswers + 1));
    EXPECT_GT(reads, 0);
    EXPECT_EQ(ts->timestamp(), TimestampText(kNow + seconds{kAnswers - 1}));  // the last answer is good
}

// A loopback port that completes connections (the kernel's queue) but never answers them.
struct SilentServer {
    int fd = -1;
    std::uint16_t port = 0;
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 8) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd >= 0) close(fd);
    }
};

milliseconds stopTime(TimeServer& ts) {
    const auto t0 = steady_clock::now();
    ts.StopWorker();
    return duration_cast<milliseconds>(steady_clock::now() - t0);
}

TEST_F(TimeServerTest, ASilentServerTimesOutAsAFailedPoll) {
    SilentServer silent;
    ASSERT_NE(silent.port, 0);
    ts->settings.servers = {{"127.0.0.1", silent.port}};
    ts->settings.fetch.connectTimeout = 200ms;
    ts->settings.fetch.readTimeout = 200ms;
    app.step();
    const auto deadline = steady_clock::now() + 3s;
    while (ts->networkCount() == 0 && steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ts->networkCount(), 1);
    EXPECT_FALSE(ts->known());
    EXPECT_LT(stopTime(*ts), 1s);  // from within the 4 s pause
    EXPECT_FALSE(ts->polling());
}

TEST_F(TimeServerTest, StoppingEndsABlockedReadAtOnce) {
    SilentServer silent;
    ASSERT_NE(silent.port, 0);
    ts->settings.servers = {{"127.0.0.1", silent.port}};
    ts->settings.fetch.readTimeout = 30s;
    app.step();
    std::this_thread::sleep_for(100ms);  // connected, waiting for an answer that never comes
    EXPECT_EQ(ts->networkCount(), 0);
    EXPECT_LT(stopTime(*ts), 1s);
}

TEST_F(TimeServerTest, KnowsTheTimeFromTheLocalResponderAndStopsInItsPause) {
    platform::DaytimeResponder responder;
    ASSERT_TRUE(responder.start(0));
    ts->settings.servers = {{"127.0.0.1", responder.port()}};
    app.step();
    const auto deadline = steady_clock::now() + 3s;
    while (!ts->known() && steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(ts->known());
    const auto off = ts->ServerTime() - floor<seconds>(system_clock::now());
    EXPECT_LE(abs(off), 2s);
    EXPECT_EQ(ts->timestamp(), TimestampText(ts->ServerTime()));
    EXPECT_EQ(ts->networkCount(), 0);
    EXPECT_LT(stopTime(*ts), 1s);  // from within the 10 s wait
}

}  // namespace
