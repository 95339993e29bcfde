#include "game/services/firebase_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "game/data/database.h"
#include "game/items/item.h"
#include "game/services/game_manager.h"
#include "platform/analytics/recording_analytics.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/scenes/game_fixture.h"

namespace {

using plat::AnalyticsParam;
using Event = plat::RecordingAnalytics::Event;

// The identity holder and the logger as the start-up chain leaves them, before sign-in has given a
// user id, and the player state beside them.
class Analytics : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    std::shared_ptr<plat::RecordingAnalytics> recorder = std::make_shared<plat::RecordingAnalytics>();
    GameManager* manager = nullptr;
    Firebase_Log* log = nullptr;
    Database* db = nullptr;

    void SetUp() override {
        app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
        app.setService<plat::Analytics>(recorder);
        auto& online = app.scenes().keepAlive().spawn("GameManager");
        log = &online.add<Firebase_Log>();
        manager = &online.add<GameManager>();
        manager->firebase_Log = log->handleAs<Firebase_Log>();
        log->networkTimestamp = [] { return std::string("05/31/2020 21:34:56"); };
        app.scenes().registerBuilder("UI", [this](eng::Scene& s) {
            auto& o = s.spawn("Database");
            o.add<Item>(data_test::testRows());
            db = &o.add<Database>(data_test::testCipher());
        });
        app.scenes().load("UI");
        db->totalPlaytime = 42;
        db->stat_Lv = 5;
    }
    void signIn(const char* uid = "player-1") {
        manager->uid = uid;
        app.step();
    }
};

struct EventCase {
    const char* name;
    std::function<void(Firebase_Log&)> send;
    const char* event;
    std::vector<AnalyticsParam> own;  // after "time" and "playtime"
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

const EventCase kEvents[] = {
    {"Login", [](Firebase_Log& l) { l.Login(); }, "login", {}},
    // The level is read from the player state: the level after the rise.
    {"LevelUpToFive", [](Firebase_Log& l) { l.LevelUp(); }, "level_up", {AnalyticsParam::integer("level", 5)}},
    {"Prestige", [](Firebase_Log& l) { l.Prestige(3); }, "prestige", {AnalyticsParam::integer("count", 3)}},
    {"CardRandom",
     [](Firebase_Log& l) { l.CardRandom(10, 1205); },
     "card_random",
     {AnalyticsParam::integer("number", 10), AnalyticsParam::integer("item", 1205)}},
    {"EarnVirtualCurrency",
     [](Firebase_Log& l) { l.EarnVirtualCurrency("cash", 100, 150, 50, "daily"); },
     "earn_virtual_currency",
     {AnalyticsParam::text("virtual_currency_name", "cash"), AnalyticsParam::integer("before", 100),
      AnalyticsParam::integer("after", 150), AnalyticsParam::integer("value", 50),
      AnalyticsParam::text("where", "daily")}},
    {"SpendVirtualCurrency",
     [](Firebase_Log& l) { l.SpendVirtualCurrency("cash", 1000, 50, 950, "card", "card"); },
     "spend_virtual_currency",
     {AnalyticsParam::text("virtual_currency_name", "cash"), AnalyticsParam::integer("before", 1000),
      AnalyticsParam::integer("after", 50), AnalyticsParam::integer("value", 950),
      AnalyticsParam::text("item_name", "card"), AnalyticsParam::text("where", "card")}},
    {"AdLogWithCash",
     [](Firebase_Log& l) { l.AdLog("cash", 1234); },
     "ad",
     {AnalyticsParam::text("type", "cash"), AnalyticsParam::integer("currency", 1234)}},
    {"AdLogTypeOnly", [](Firebase_Log& l) { l.AdLog("speed"); }, "ad", {AnalyticsParam::text("type", "speed")}},
};

class EveryEvent : public Analytics, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EveryEvent, StartsWithTimeAndPlaytimeThenItsOwnValuesInOrder) {
    const EventCase& c = GetParam();
    signIn();
    c.send(*log);
    ASSERT_EQ(recorder->events.size(), 1u);
    const Event& e = recorder->events[0];
    EXPECT_EQ(e.name, c.event);
    EXPECT_EQ(e.userId, "player-1");
    std::vector<AnalyticsParam> expected = {AnalyticsParam::text("time", "05/31/2020 21:34:56"),
                                            AnalyticsParam::integer("playtime", 42)};
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    EXPECT_EQ(e.params, expected);
}

// Skipped, not held back: signing in later does not bring them out.
TEST_P(EveryEvent, IsSkippedBeforeTheUserIdExists) {
    const EventCase& c = GetParam();
    app.step();
    c.send(*log);
    EXPECT_TRUE(recorder->events.empty());
    signIn();
    app.step();
    EXPECT_TRUE(recorder->events.empty());
    c.send(*log);
    EXPECT_EQ(recorder->events.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Table, EveryEvent, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Analytics, CommonValuesAreReadAtTheMomentOfSending) {
    signIn();
    log->Login();
    db->totalPlaytime = 43;
    log->networkTimestamp = [] { return std::string("06/01/2020 00:00:10"); };
    log->Login();
    // Before any time source (no time poll ended yet): an empty text, still a text.
    log->networkTimestamp = nullptr;
    log->Login();
    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0].params[1], AnalyticsParam::integer("playtime", 42));
    EXPECT_EQ(recorder->events[1].params[0], AnalyticsParam::text("time", "06/01/2020 00:00:10"));
    EXPECT_EQ(recorder->events[1].params[1], AnalyticsParam::integer("playtime", 43));
    EXPECT_EQ(recorder->events[2].params[0], AnalyticsParam::text("time", ""));
}

// The first frame with a user id switches analytics on and names the user once; a later id
// changes nothing.
TEST_F(Analytics, TheFirstFrameWithAUserIdStartsTheAnalyticsUser) {
    for (int i = 0; i < 3; ++i) app.step();
    EXPECT_FALSE(log->enabled());
    EXPECT_TRUE(log->userId.empty());
    EXPECT_TRUE(recorder->userIdCalls.empty());

    manager->uid = "player-1";
    EXPECT_FALSE(log->enabled()) << "it waits for the identity holder's frame";
    app.step();
    EXPECT_TRUE(log->enabled());
    EXPECT_EQ(log->userId, "player-1");
    EXPECT_EQ(recorder->userIdCalls, std::vector<std::string>{"player-1"});

    manager->uid = "player-2";
    app.step();
    EXPECT_EQ(log->userId, "player-1");
    EXPECT_EQ(recorder->userIdCalls.size(), 1u);
}

// Signed in before the interface scene exists, as the start-up chain does: the scene's creation
// sends the sign-in event, once per creation of the player state.
TEST(AnalyticsLogin, TheInterfaceSceneSendsTheSignInEventWhenTheRecordIsLoaded) {
    eng::App app(eng::App::headless({.frameSeconds = 0.125f}));
    app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
    auto recorder = test_support::signInBeforeScenes(app, "player-1");
    ASSERT_TRUE(StartGame(app));
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].name, "login");
    EXPECT_EQ(recorder->events[0].userId, "player-1");
    // The scene found the logger and the identity holder of the start-up chain and made no second one.
    int loggers = 0, managers = 0;
    for (std::size_t i = 0; i < app.scenes().keepAlive().rootCount(); ++i) {
        loggers += app.scenes().keepAlive().root(i).get<Firebase_Log>() != nullptr;
        managers += app.scenes().keepAlive().root(i).get<GameManager>() != nullptr;
    }
    EXPECT_EQ(loggers, 1);
    EXPECT_EQ(managers, 1);
}

// A whole game played with and without sign-in: only the signed-in one reports, and its level-up
// events follow the levels gained.
class PlayedGame : public game_test::GameRun, public ::testing::WithParamInterface<bool> {};
TEST_P(PlayedGame, ReportsOnlyWhenSignedIn) {
    signedIn = GetParam();
    startGame();
    stepFrames(1);
    // A level a frame while the experience lasts; the game plays on meanwhile.
    for (int i = 0; i < 4; ++i) {
        db().stat_Exp = 1000000;
        stepSeconds(0.5f);
    }
    ASSERT_GE(db().stat_Lv, 5);
    if (!signedIn) {
        EXPECT_TRUE(analytics->events.empty());
        EXPECT_TRUE(analytics->userIdCalls.empty());
        return;
    }
    const auto levels = analytics->named("level_up");
    ASSERT_EQ(levels.size(), std::size_t(db().stat_Lv - 1));
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(test_support::param(levels[i], "level"), std::to_string(i + 2));
    EXPECT_EQ(analytics->events.front().name, "login");
}
INSTANTIATE_TEST_SUITE_P(Table, PlayedGame, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SignedIn" : "NeverSignedIn"); });

}  // namespace
