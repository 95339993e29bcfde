/*
 * Tests the watchdog that covers the game with an offline screen and stops game time. A case sets
 * the reachability and the device clock, then begin() loads the scene, feeds the time server's
 * worker its scripted failures and steps the app until the watchdog has seen them. The worker runs
 * on its own thread, so the tests wait for its connections before they look at results. Later
 * steps replay changes such as a lost network, a good poll or the editor switch.
 */
#include "game/services/network_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/device_clock.h"
#include "platform/reachability.h"
#include "tests/game/services/scripted_daytime.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using time_test::ScriptedDaytime;

const UtcTime kPoll = BuildDate() + days{10} + hours{9};  // the last good network time

// The watchdog on its canvas beside a TimeServer whose failures come from a script, with the device's
// network and clock in the test's hands.
class Watchdog : public ::testing::Test {
protected:
    // Declared before app on purpose of lifetime: members are destroyed in reverse order, so the
    // app and its TimeServer go first, while the script that the server's callbacks point into
    // still exists.
    ScriptedDaytime daytime;
    std::shared_ptr<platform::ManualDeviceClock> clock = std::make_shared<platform::ManualDeviceClock>(kPoll);
    std::shared_ptr<platform::ScriptedReachability> network = std::make_shared<platform::ScriptedReachability>();
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    TimeServer* ts = nullptr;
    NetworkCheck* check = nullptr;
    bool editor = false;
    bool networkSw = false;

    void SetUp() override {
        app.setService<platform::DeviceClock>(clock);
        app.setService<platform::Reachability>(network);
        // The builder runs at load, not here. It copies editor and networkSw at that moment, so a
        // test sets them before begin(); afterwards it must change the component itself.
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            ts = &s.spawn("TimeServer").add<TimeServer>();
            ts->settings.servers = {{"s0", 13}, {"s1", 13}, {"s2", 13}};
            daytime.install(*ts);
            auto& offline = s.spawn("Offline");
            offline.add<eng::RectTransform>().stretch();
            offline.add<eng::Canvas>().setEnabled(false);
            check = &offline.add<NetworkCheck>();
            check->developmentEditor = editor;
            check->networkSw = networkSw;
        });
    }
    // Builds the scene; a known time is the last good poll, then `failures` polls fail, then the
    // watchdog has looked once.
    void begin(bool known, int failures) {
        app.scenes().load("UI");
        // Has to follow the load, since ts is null until the builder has run.
        if (known) ts->SetServerTime(kPoll);
        for (int i = 0; i < failures; ++i) daytime.push(ScriptedDaytime::failure());
        app.step();
        // Each failure uses up one connection and the worker then parks in the next, so three
        // failures mean waiting for four connections. A failed assertion here leaves begin() but
        // not the test that called it.
        ASSERT_TRUE(daytime.waitForConnections(std::size_t(failures) + 1));
        // The first step may have run while the worker was still failing; this one sees the final
        // count.
        app.step();
    }
    bool shown() const { return check->offlineShown(); }
    float scale() const { return app.time().timeScale; }
};

struct WatchCase {
    const char* name;
    bool network;
    int failures;
    bool known;
    seconds deviceAhead;  // device clock minus the last network time
    bool shown;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

// The screen needs trouble (no network, or three failures) together with a clock more than three
// minutes from the last network time, in either direction. So 3min stays hidden and 3min + 1s
// shows, as does the same distance behind. Without a known network time there is nothing to
// measure from, and even an hour's difference shows nothing.
const WatchCase kWatch[] = {
    {"online_and_polling_with_the_clock_10_minutes_ahead", true, 0, true, 10min, false},
    {"two_failures_are_tolerated", true, 2, true, 10min, false},
    {"the_third_failure_shows_at_once", true, 3, true, 10min, true},
    {"three_failures_with_a_close_clock", true, 3, true, 2min, false},
    {"offline_2_59_after_the_poll", false, 0, true, 2min + 59s, false},
    {"offline_exactly_3_minutes", false, 0, true, 3min, false},
    {"offline_3_01_after_the_poll", false, 0, true, 3min + 1s, true},
    {"offline_clock_3_01_behind", false, 0, true, -(3min + 1s), true},
    {"offline_clock_2_59_behind", false, 0, true, -(2min + 59s), false},
    {"offline_and_failing", false, 5, true, 4min, true},
    {"offline_before_any_network_time", false, 0, false, 1h, false},
    {"failing_before_any_network_time", true, 3, false, 1h, false},
};

class WatchdogCase : public Watchdog, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchdogCase, ShowsTheScreenAndStopsTimeOnlyWhenTroubledAndFarOff) {
    const auto& c = GetParam();
    network->reachable = c.network;
    clock->set(kPoll + c.deviceAhead);
    begin(c.known, c.failures);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(scale(), c.shown ? 0.0f : 1.0f);
    EXPECT_TRUE(check->sw_networkCheck);  // whatever the state, the start-up never waits on it
}
INSTANTIATE_TEST_SUITE_P(Table, WatchdogCase, ::testing::ValuesIn(kWatch),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Watchdog, NetworkLostAMinuteAfterAPollShowsThreeMinutesAfterItAndHidesInTheFirstHealthyFrame) {
    begin(true, 0);
    clock->set(kPoll + 1min);
    network->reachable = false;
    app.step();
    EXPECT_FALSE(shown());
    clock->set(kPoll + 2min + 59s);
    app.step();
    EXPECT_FALSE(shown());
    clock->set(kPoll + 3min + 1s);
    app.step();
    EXPECT_TRUE(shown());
    EXPECT_EQ(scale(), 0.0f);

    // Game time stands still while it is shown; the frames go on.
    const double gameTime = app.time().time;
    for (int i = 0; i < 32; ++i) app.step();
    // Exact equality is right here: at scale 0 nothing is added to the time.
    EXPECT_EQ(app.time().time, gameTime);
    EXPECT_TRUE(shown());

    network->reachable = true;
    app.step();
    EXPECT_FALSE(shown());
    EXPECT_EQ(scale(), 1.0f);
    // The scale is back at 1 once the hiding frame ends, so time is compared after one further
    // frame.
    app.step();
    EXPECT_GT(app.time().time, gameTime);
}

TEST_F(Watchdog, AGoodPollAfterThreeFailuresHidesItInTheNextFrame) {
    clock->set(kPoll + 10min);
    begin(true, 3);
    ASSERT_TRUE(shown());
    daytime.push(ScriptedDaytime::time(kPoll + 10min));  // the worker is parked in its fourth connection
    // Three failures and the parked fourth connection came before; a fifth shows that the worker
    // has finished with the good answer.
    ASSERT_TRUE(daytime.waitForConnections(5));
    EXPECT_EQ(ts->networkCount(), 0);
    app.step();
    EXPECT_FALSE(shown());
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Watchdog, RaisesItsCompletionFlagOnce) {
    network->reachable = false;
    begin(false, 0);
    EXPECT_TRUE(check->sw_networkCheck);
    // Cleared by hand so that a second raise in the next frame would be noticed.
    check->sw_networkCheck = false;  // the start-up chain took it
    app.step();
    EXPECT_FALSE(check->sw_networkCheck);
}

TEST_F(Watchdog, TheTestSwitchActsAsALostNetworkOnlyInTheEditor) {
    clock->set(kPoll + 4min);
    networkSw = true;
    begin(true, 0);
    // The clock is four minutes off, but the network is reachable and no poll has failed, so the
    // switch is the one possible cause of trouble.
    EXPECT_FALSE(shown());
    check->developmentEditor = true;
    app.step();
    EXPECT_TRUE(shown());
}

}  // namespace
