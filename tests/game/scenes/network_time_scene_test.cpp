/*
 * Plays the game with a server time handed in by hand and checks what the rest of it makes of that
 * time, or of having none. The offline screen halts play through the time scale and releases it
 * when the network returns; the record's login times, the summary line and the analytics stamp
 * each show the time in their own form. Tests that need a time set it after startGame, so the
 * state before any known time can be seen as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/services/firebase_log.h"
#include "game/services/network_check.h"
#include "game/services/time_check.h"
#include "game/services/time_server.h"
#include "platform/device_clock.h"
#include "platform/reachability.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

using namespace std::chrono_literals;

class NetworkTimeInTheGame : public game_test::GameRun {
protected:
    eng::GameObject& offline() { return *app().scenes().keepAlive().findRoot("Offline"); }
    std::string offlineText() {
        return offline().child(1)->child(1)->get<eng::Label>()->text();  // Window, then its Text
    }
};

// A test has no program configuration: the game asks no server at all, plays on, and says so.
TEST_F(NetworkTimeInTheGame, WithoutConfiguredServersPlaysOnWithTheTimeUnknown) {
    startGame();
    stepSeconds(2);
    TimeServer* ts = TimeServer::Instance();
    ASSERT_NE(ts, nullptr);
    EXPECT_FALSE(ts->polling());
    EXPECT_TRUE(ts->servers().empty());
    EXPECT_FALSE(offline().get<NetworkCheck>()->offlineShown());
    // An unknown time does not count as a lost network, so the time scale keeps its normal 1.
    EXPECT_EQ(app().time().timeScale, 1.0f);
    EXPECT_NE(app().find<TimeCheck>(), nullptr);
    EXPECT_EQ(db().loginTime_Day, "");
    EXPECT_EQ(summary().networkTime, "unknown");
    EXPECT_NE(FormatGameSummary(summary()).find("\nnetwork time: unknown\n"), std::string::npos);
}

TEST_F(NetworkTimeInTheGame, TheOfflineScreenCoversTheGameAndStopsIt) {
    const UtcTime poll = BuildDate() + std::chrono::days{3};
    // The device clock stands four minutes past the server time set below, which tells the two
    // apart: the summary has to print the poll itself, not the poll plus four.
    auto clock = std::make_shared<platform::ManualDeviceClock>(poll + 4min);
    auto network = std::make_shared<platform::ScriptedReachability>();
    network->reachable = false;
    startGame();
    app().setService<platform::DeviceClock>(clock);
    app().setService<platform::Reachability>(network);
    TimeServer::Instance()->SetServerTime(poll);
    stepFrames(2);

    auto* canvas = offline().get<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_GT(canvas->sortOrder(), app().scenes().find("UI")->findRoot("Fade")->get<eng::Canvas>()->sortOrder());
    EXPECT_EQ(offlineText(), "The network connection was lost.\nThe game goes on once it is back.");
    EXPECT_EQ(app().time().timeScale, 0.0f);
    EXPECT_EQ(summary().networkTime, FormatDateText(poll) + " UTC");

    network->reachable = true;
    stepFrames(1);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(app().time().timeScale, 1.0f);
}

TEST_F(NetworkTimeInTheGame, TheOfflineTextIsInThePlayersLanguage) {
    memory->setString("language", "ko");
    startGame();
    EXPECT_EQ(offlineText(), "네트워크 연결이 끊어졌습니다.\n연결되면 게임이 계속됩니다.");
}

TEST_F(NetworkTimeInTheGame, AnalyticsEventsCarryTheNetworkTimeStamp) {
    startGame();
    Firebase_Log* log = app().find<Firebase_Log>();
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->networkTimestamp);
    EXPECT_EQ(log->networkTimestamp(), "");  // no attempt yet
    TimeServer::Instance()->SetServerTime(*ParseDateText("06/01/2030 20:00:00"));
    // The stamp runs nine hours ahead of UTC: 20:00 plus 9 is 29:00, so it reads 05:00 and the day
    // moves on by one.
    EXPECT_EQ(log->networkTimestamp(), "06/02/2030 05:00:00");
}

TEST_F(NetworkTimeInTheGame, TheFirstKnownTimeStartsTheFirstDayAndWindow) {
    startGame();
    stepFrames(1);
    TimeServer::Instance()->SetServerTime(*ParseDateText("06/01/2030 10:00:00"));
    stepSeconds(1.5f);
    // The record keeps the server time in UTC, without the shift of the analytics stamp, and one
    // first time fills both fields.
    EXPECT_EQ(db().loginTime_Day, "06/01/2030 10:00:00");
    EXPECT_EQ(db().loginTime_Hour, "06/01/2030 10:00:00");
}

}  // namespace
