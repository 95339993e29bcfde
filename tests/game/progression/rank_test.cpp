/*
 * Checks how the ranking window turns server documents into rows and how one refresh runs from
 * start to end. Opening the window starts a chain of calls: a ban read, a query, an upload if the
 * player belongs in the list, and a second query after it. Scripted services record these calls
 * and can delay, fail or withhold their answers, so most checks compare the call list with
 * db->rankInfo. The flag db->rankCheck marks a finished refresh and holds back the next one until
 * the half-hour clock clears it. Frames must run for answers to be taken up.
 */
#include "game/progression/rank.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/data/localized_terms.h"
#include "game/services/app_version.h"
#include "game/data/date_text.h"
#include "game/services/game_manager.h"
#include "game/services/time_check.h"
#include "game/services/time_server.h"
#include "platform/scripted_services.h"
#include "platform/services_db.h"
#include "tests/game/progression/reward_fixture.h"

namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// ---- one row from one document ----

struct RowCase {
    const char* name;
    plat::Document doc;
    // This and stage below are the values expected from the document, not input.
    const char* names;
    int stage;
};
// Lets GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

plat::Document doc(std::initializer_list<plat::Field> fields) {
    return plat::Document{std::vector<plat::Field>(fields)};
}

// Each field is read by itself: "12a" spoils the stage but leaves "Cy" in place. A double counts
// only when it is whole, so 42.0 gives 42 and 42.5 gives 0. The value 1 << 40 does not fit an int
// and becomes 0 instead of being cut down. A name is clipped to 16 characters, here A to P.
const RowCase kRows[] = {
    {"AsWritten", doc({{"names", plat::textValue("Ann")}, {"stage", std::int64_t(500)}}), "Ann", 500},
    {"StageAsText", doc({{"names", plat::textValue("Bo")}, {"stage", plat::textValue("123")}}), "Bo", 123},
    {"StageAsWholeDouble", doc({{"stage", 42.0}}), "", 42},
    {"StageWithAFraction", doc({{"stage", 42.5}}), "", 0},
    {"StageNotANumber", doc({{"names", plat::textValue("Cy")}, {"stage", plat::textValue("12a")}}), "Cy", 0},
    {"StageATruthValue", doc({{"stage", true}}), "", 0},
    {"StagePastTheIntRange", doc({{"stage", std::int64_t(1) << 40}}), "", 0},
    {"StageNull", doc({{"stage", nullptr}}), "", 0},
    {"NameNotAText", doc({{"names", std::int64_t(7)}, {"stage", std::int64_t(3)}}), "", 3},
    {"EmptyDocument", doc({}), "", 0},
    {"LongNameClipped", doc({{"names", plat::textValue("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}}), "ABCDEFGHIJKLMNOP", 0},
};
class RankRow : public ::testing::TestWithParam<RowCase> {};
TEST_P(RankRow, TakesWhatReadsAndDefaultsTheRest) {
    const RankInfo row = Rank::RowOf(GetParam().doc);
    EXPECT_EQ(row.names, GetParam().names);
    EXPECT_EQ(row.stage, GetParam().stage);
}
// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, RankRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the window and its refresh ----

// The real interface scene over scripted services, the player signed in to them as a guest account
// of the sign-in service (so the database lets it write its own document) but known to the game as
// a platform player: GameManager.guest stays clear unless a test sets it.
class RankScene : public reward_test::RewardScene {
protected:
    plat::ScriptedServices svc;
    std::string uid;
    GameManager* gm = nullptr;
    Rank* rank = nullptr;
    TimeServer* time = nullptr;
    // Noon UTC on 1 March 2025. The upload test expects this moment as 21:00, nine hours later.
    const UtcTime noon = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 12h;

    // The services and the player's uid have to be in place before the scene loads, so this signs
    // in first and then copies the uid into the GameManager.
    void beforeLoad() override {
        svc = plat::ScriptedServices::create(app.mainThread(), plat::PlatformKind::Android);
        app.setService(svc.services);
        svc.signIn->signInAnonymously([this](const plat::Answer<plat::User>& a) { uid = a.value.uid; });
        // Delivers the sign-in answer now. Without it uid would still be empty at the check below.
        app.mainThread().drain();
        gm = app.find<GameManager>();
        ASSERT_TRUE(gm && !uid.empty());
        gm->uid = uid;
        gm->playerName = "Me";
    }
    void SetUp() override {
        RewardScene::SetUp();
        eng::GameObject* root = app.scenes().find("UI")->findRoot("Rank");
        ASSERT_NE(root, nullptr);
        rank = root->get<Rank>();
        time = app.find<TimeServer>();
        ASSERT_TRUE(rank && time);
        time->SetServerTime(noon);
        frames(framesOf(1.25f));  // the clock check starts its half hour at this time
        // These two numbers end up in the uploaded document. A stage of 20 also places the player
        // between the 50 and the 10 of the first window test.
        db->stageMax = 20;
        db->totalPlaytime = 77;
        // Comes last, so that calls() lists just what the test itself causes.
        svc.documents->cues.forgetCalls();
    }

    // Another player's document, written on the server side.
    void put(const std::string& id, int stage, const std::string& when = "01/01/2025 00:00:00", std::string name = {}) {
        // Writes straight to the server's database, past the recorded document service, so it does
        // not show up in calls(). An empty name falls back to the id.
        ASSERT_TRUE(svc.db->writeDocument("rank", id, Rank::OwnDocument(when, id, name.empty() ? id : name, stage, 0)));
    }
    void putDoc(const std::string& id, const plat::Document& d) { ASSERT_TRUE(svc.db->writeDocument("rank", id, d)); }
    // Ten players from stage 1000 down to `tenth`.
    void fullList(int tenth) {
        // The first nine get 1000 down to 992, so `tenth` has to be lower than 992 to land in the
        // last place.
        for (int i = 0; i < 10; ++i) put("p" + std::to_string(i), i == 9 ? tenth : 1000 - i);
    }
    // Opens the window and lets the refresh run until it ends (at most `seconds`).
    void open(float seconds = 2.0f) {
        // The single frame lets the refresh begin before refreshing() is asked. If an answer is
        // withheld, the loop runs out of time and returns with the refresh still going, which the
        // timeout test relies on.
        rank->Open();
        frames(1);
        for (int i = 0; i < framesOf(seconds) && rank->refreshing(); ++i) frames(1);
    }
    const Calls& calls() { return svc.documents->cues.calls(); }
    // The second query is there to show the list with the player's new document in it.
    Calls fullRefresh() { return {"get banned/" + uid, "query rank", "set rank/" + uid, "query rank"}; }
    // The calls when the player does not make the list: no upload, and so no reload.
    Calls shortRefresh() { return {"get banned/" + uid, "query rank"}; }

    // Children of a row by index: 0 is the place, 1 the name, 2 the stage.
    eng::GameObject& row(int i) {
        return *rank->gameObject().findChild("Window")->findChild("Well")->child(0)->child(std::size_t(i));
    }
    std::string rowName(int i) { return row(i).child(1)->get<eng::Label>()->text(); }
    std::string rowStage(int i) { return row(i).child(2)->get<eng::Label>()->text(); }
    // Reads the stored list, not the labels. The labels need one more frame to follow it.
    std::vector<std::string> storedNames() {
        std::vector<std::string> n;
        for (const auto& r : db->rankInfo) n.push_back(r->names);
        return n;
    }
    bool indicator() { return rank->rankProcess->activeSelf(); }
};

TEST_F(RankScene, WithFewerThanTenPlayersUploadsAndShowsEmptyPlaces) {
    put("a", 900);
    put("b", 50);
    put("c", 10);
    EXPECT_TRUE(saves([&] { open(); }));
    EXPECT_EQ(calls(), fullRefresh());
    // The player's 20 sorts between 50 and 10. That fills four rows, so places five to ten show
    // dots.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"a", "b", "Me", "c"}));
    EXPECT_TRUE(db->rankCheck);
    EXPECT_FALSE(indicator());
    frames(1);
    EXPECT_EQ(row(0).child(0)->get<eng::Label>()->text(), "1");
    EXPECT_EQ(rowName(2), "Me");
    EXPECT_EQ(rowStage(2), "STAGE " + std::to_string(db->stageMax));
    EXPECT_EQ(row(9).child(0)->get<eng::Label>()->text(), "10");
    for (int i = 4; i < 10; ++i) {
        EXPECT_EQ(rowName(i), "..") << i;
        EXPECT_EQ(rowStage(i), "STAGE ..") << i;
    }
}

// The nickname filter leaves nothing of "root": the player's own row still names someone.
TEST_F(RankScene, ANameTheFilterEmptiedShowsAsNoName) {
    // The empty name is uploaded and comes back in the second row, since 20 is below 900. The row
    // has to put the no-name term in its place.
    gm->playerName = "";
    put("a", 900);
    open();
    frames(1);
    EXPECT_EQ(rowName(0), "a");
    EXPECT_EQ(rowName(1), MenuTerms::menu_NoName());
    EXPECT_NE(rowName(1), "");
}

TEST_F(RankScene, ATieWithTheTenthRowDoesNotEnter) {
    fullList(500);
    // Equal to the tenth row's 500. The stage must be higher to enter, so the refresh ends after
    // the first query.
    db->stageMax = 500;
    open();
    EXPECT_EQ(calls(), shortRefresh()) << "nothing uploaded";
    EXPECT_TRUE(db->rankCheck);
    EXPECT_FALSE(indicator());
    EXPECT_EQ(db->rankInfo.size(), 10u);
    EXPECT_FALSE(svc.db->readDocument("rank", uid)->exists);
}

TEST_F(RankScene, BeatingTheTenthRowUploadsAndReloads) {
    fullList(500);
    // One above the tenth row is enough. After the reload the player holds the last place and the
    // old tenth, with 500, has dropped out.
    db->stageMax = 501;
    open();
    EXPECT_EQ(calls(), fullRefresh());
    ASSERT_EQ(db->rankInfo.size(), 10u);
    EXPECT_EQ(db->rankInfo[9]->names, "Me");
    EXPECT_EQ(db->rankInfo[9]->stage, 501);
}

TEST_F(RankScene, AListedPlayerRewritesAllSixFieldsEveryRefresh) {
    fullList(500);
    // The extra field shows whether the upload replaces the whole document: a merge would leave
    // "cheat" behind.
    putDoc(uid, doc({{"stage", std::int64_t(600)}, {"uid", plat::textValue(uid)}, {"cheat", true}}));
    db->stageMax = 601;  // listed with its old 600, under the others' 1000..992
    open();
    EXPECT_EQ(calls(), fullRefresh());
    const plat::Document written = svc.db->readDocument("rank", uid)->data;
    // The time is the server's noon moved by nine hours; 601 and 77 come from stageMax and
    // totalPlaytime.
    EXPECT_EQ(written, Rank::OwnDocument("03/01/2025 21:00:00", uid, "Me", 601, 77));
    ASSERT_EQ(written.fields.size(), 6u);
    // Spelled out here because the comparison above builds its expected value with OwnDocument
    // itself and would follow any change made there.
    const char* names[] = {"time", "uid", "names", "version", "stage", "playTime"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(written.fields[i].name, names[i]);
    EXPECT_EQ(written.text("version"), std::string(ApplicationVersion()));
}

TEST_F(RankScene, ASecondOpeningInTheSameHalfHourMakesNoAccess) {
    put("a", 900);
    open();
    rank->Close();
    svc.documents->cues.forgetCalls();
    open();
    // The finished refresh left rankCheck set, so opening again shows the stored list without even
    // a ban read.
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"a", "Me"}));

    // Thirty minutes of network time later the clock opens a new window.
    rank->Close();
    // One second past the half hour. The frames after it give the clock check time to notice and
    // clear rankCheck.
    time->SetServerTime(noon + 30min + 1s);
    frames(framesOf(1.5f));
    EXPECT_FALSE(db->rankCheck);
    open();
    EXPECT_EQ(calls(), fullRefresh());
}

TEST_F(RankScene, TiesAreOrderedByTheirTimeText) {
    // As texts, "01/..." comes before "12/...", although it is the later day.
    put("later", 300, "01/02/2025 00:00:00");
    // Stage sorts downwards, and equal stages sort by the time text upwards: '0' comes before '1',
    // so the January text wins over the December one.
    put("earlier", 300, "12/31/2024 23:59:59");
    db->stageMax = 5;
    open();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"later", "earlier", "Me"}));
}

TEST_F(RankScene, ADocumentWithoutUidMovesTheLaterUidsUp) {
    put("a", 900);
    putDoc("nouid",
           doc({{"time", plat::textValue("x")}, {"names", plat::textValue("Ghost")}, {"stage", std::int64_t(800)}}));
    putDoc(uid, Rank::OwnDocument("x", uid, "Me", 700, 0));
    db->stageMax = 700;
    open();
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"a", "Ghost", "Me"}));
    // uidList is filled without gaps, so its index stops matching the row number after a document
    // that has no uid. It can tell whether a player is listed, not at which place.
    EXPECT_EQ(rank->uidList[0], "a");
    EXPECT_EQ(rank->uidList[1], uid) << "one place early: the ghost has none";
    EXPECT_EQ(rank->uidList[2], "");
    EXPECT_EQ(calls(), fullRefresh()) << "still found, so still uploaded";
}

TEST_F(RankScene, AMalformedStageCostsOnlyItsOwnRow) {
    for (int i = 0; i < 9; ++i) put("p" + std::to_string(i), 1000 - i);
    // The query only sees documents with both ordered fields; a stage of 5.5 orders as a number.
    putDoc("bad", doc({{"time", plat::textValue("x")},
                       {"uid", plat::textValue("bad")},
                       {"names", plat::textValue("Bad")},
                       {"stage", 5.5}}));
    // The server orders the bad row by 5.5, but it reads as 0. The player's 1 beats that 0 and is
    // uploaded, yet on the server 1 is below 5.5, so after the reload the player is eleventh and
    // "Bad" keeps the last row.
    db->stageMax = 1;
    open();
    ASSERT_EQ(db->rankInfo.size(), 10u);
    EXPECT_EQ(db->rankInfo[9]->names, "Bad");
    EXPECT_EQ(db->rankInfo[9]->stage, 0);
    EXPECT_EQ(db->rankInfo[0]->stage, 1000);
    EXPECT_TRUE(db->rankCheck);
    // The bad row's 0 is below the player's 1: the player enters.
    EXPECT_EQ(calls(), fullRefresh());
}

TEST_F(RankScene, OtherPlayersNamesShowAsPlainTextClipped) {
    put("x", 900, "01/01/2025 00:00:00", "<color=#ff0000>Red</color>Tail");
    open();
    frames(1);
    eng::Label* name = row(0).child(1)->get<eng::Label>();
    EXPECT_FALSE(name->richText());
    // The opening tag is 15 characters long, so the limit of 16 leaves just the "R" after it. With
    // rich text off, the tag is shown as it was typed.
    EXPECT_EQ(name->text(), "<color=#ff0000>R");
}

struct FailCase {
    const char* name;
    // The kind of call to disturb, named by the first word of its entry in calls().
    const char* op;
    int answeredFirst;  // calls of the operation answered before the one that fails
    plat::Cue cue;
    // Whether the player's document is on the server once the failed refresh has ended.
    bool uploaded;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
// For the reload to fail, the first query has to be answered. By then the upload has gone through,
// which makes it the one case with uploaded set.
const FailCase kFails[] = {
    {"BanReadFails", "get", 0, plat::Cue::fail(), false},
    {"BanReadCancelled", "get", 0, plat::Cue::cancel(), false},
    {"FirstLoadFails", "query", 0, plat::Cue::fail(), false},
    {"ReloadFails", "query", 1, plat::Cue::fail(), true},
};
class RankFailures : public RankScene, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RankFailures, EndTheRefreshKeepTheListAndRetryAtTheNextOpening) {
    const FailCase& c = GetParam();
    // A recognisable old list, to show that a failed first load does not empty or replace it.
    db->rankInfo = {std::make_shared<RankInfo>("Old", 1)};
    put("a", 900);
    // Cues of one operation are used up in the order they were pushed, so the plain answers go in
    // ahead of the failing one.
    for (int i = 0; i < c.answeredFirst; ++i) svc.documents->cues.push(c.op, plat::Cue::answer());
    svc.documents->cues.push(c.op, c.cue);
    open();
    EXPECT_FALSE(rank->refreshing());
    EXPECT_FALSE(indicator()) << "the indicator does not hang on";
    EXPECT_FALSE(db->rankCheck);
    EXPECT_EQ(svc.db->readDocument("rank", uid)->exists, c.uploaded);
    // Left out for the failed reload, because its first query was already answered and may have
    // changed the list.
    if (c.answeredFirst == 0) { EXPECT_EQ(storedNames(), (std::vector<std::string>{"Old"})); }

    rank->Close();
    svc.documents->cues.forgetCalls();
    // rankCheck stayed clear, so this opening starts again from the ban read within the same half
    // hour.
    open();
    EXPECT_EQ(calls(), fullRefresh());
    EXPECT_TRUE(db->rankCheck);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"a", "Me"}));
}
INSTANTIATE_TEST_SUITE_P(Table, RankFailures, ::testing::ValuesIn(kFails),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankScene, AFailedUploadStillReloads) {
    put("a", 900);
    svc.documents->cues.push("set", plat::Cue::fail(plat::ServiceError::PermissionDenied));
    open();
    EXPECT_EQ(calls(), fullRefresh());
    // A refused upload still counts as a finished refresh: the list comes without the player, and
    // rankCheck is set.
    EXPECT_TRUE(db->rankCheck);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"a"}));
}

TEST_F(RankScene, ReopeningWhileARefreshRunsStartsNoOther) {
    // Keeps the ban answer away for longer than the close and reopen take. A second refresh would
    // show as another "get" in the calls.
    svc.documents->cues.push("get", plat::Cue::delay(30));
    rank->Open();
    frames(3);
    EXPECT_TRUE(rank->refreshing());
    rank->Close();
    rank->Open();
    frames(3);
    EXPECT_EQ(calls(), (Calls{"get banned/" + uid}));
    open();
    EXPECT_EQ(calls(), fullRefresh());
}

TEST_F(RankScene, TheRefreshWaitsWhileTheWindowIsHidden) {
    rank->Open();
    frames(1);  // the ban read goes out
    rank->Close();
    // Closing pauses the refresh instead of ending it: no query goes out while hidden. The next
    // opening carries on, so the ban read appears once in the full list.
    frames(10);  // its answer arrives and waits
    EXPECT_EQ(calls(), (Calls{"get banned/" + uid}));
    open();
    EXPECT_EQ(calls(), fullRefresh());
}

TEST_F(RankScene, AnswersOfARefreshThatTimedOutAreIgnored) {
    put("a", 900);
    // The first query stays without an answer, so only the timeout can end this refresh.
    svc.documents->cues.push("query", plat::Cue::never());
    open();
    EXPECT_TRUE(rank->refreshing());
    EXPECT_TRUE(indicator());
    // One second beyond the timeout, on top of what open() has already waited.
    frames(framesOf(float(Rank::kCallTimeout) + 1.0f));
    EXPECT_FALSE(rank->refreshing()) << "given up";
    EXPECT_FALSE(indicator());
    ASSERT_EQ(svc.documents->held.size(), 1u);

    // Put in after the held query, so the old answer can be told from the new one: if it were
    // still accepted, "b" would vanish from the list.
    put("b", 950);
    open();  // a new refresh, from the ban check
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"b", "a", "Me"}));
    svc.documents->cues.forgetCalls();
    svc.documents->held.release(app.mainThread());  // the old answer, without "b", comes at last
    frames(5);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"b", "a", "Me"}));
    EXPECT_TRUE(calls().empty()) << "it starts nothing";
}

TEST_F(RankScene, AGuestIsAskedForAnAccountAndNothingIsRead) {
    gm->guest = true;
    rank->Open();
    frames(2);
    // The guest check comes before anything is shown or read, so just the popup appears.
    EXPECT_FALSE(rank->shown());
    EXPECT_EQ(popupText(), message("etc_NeedAccount"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(RankScene, ABanFoundByTheRankingSavesThenQuits) {
    // A document under the player's uid in "banned" is what marks the ban. The refresh then stops
    // before the first query, saves and asks the app to quit.
    ASSERT_TRUE(svc.db->writeDocument("banned", uid, doc({{"reason", plat::textValue("cheat")}})));
    EXPECT_TRUE(saves([&] { open(); }));
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(calls(), (Calls{"get banned/" + uid}));
    EXPECT_FALSE(rank->refreshing());
}

TEST_F(RankScene, NobodySignedInShowsTheStoredListOnly) {
    // Without a uid no refresh starts, and rankCheck stays clear, so the half hour is not used up.
    gm->uid.clear();
    db->rankInfo = {std::make_shared<RankInfo>("Old", 1)};
    open();
    EXPECT_TRUE(rank->shown());
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(db->rankCheck);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Old"}));
}

}  // namespace

#include "tests/support/picture_taker.h"

namespace {

// The window drawn, for people to look at and for the colours of known places.
class RankPictures : public RankScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override {
        ASSERT_TRUE(pictures.install(app));
        // The base version sets up the services and the sign-in, so leaving it out would fail the
        // whole scene.
        RankScene::beforeLoad();
    }
    eng::Pixels shot(const char* name) {
        frames(2);
        EXPECT_TRUE(pictures.shoot(name));
        return pictures.renderer()->lastFrame();
    }
    static int brightness(const eng::Pixels& p, int x, int y) {
        // The pixels lie row by row with four bytes each, so the offset is (y * width + x) * 4.
        // The sum of red, green and blue runs from 0 to 765.
        const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
        return px[0] + px[1] + px[2];
    }
    // A plain spot of row i, between its name and its stage (rows of 66 + 8 from y 274, x 72).
    static int rowSpot(const eng::Pixels& p, int i) { return brightness(p, 432, 274 + 74 * i + 5); }
};

TEST_F(RankPictures, TheIndicatorShadesTheListWhileItLoads) {
    ASSERT_NE(pictures.renderer(), nullptr);
    // The daily window is open when a new game starts and would otherwise be in the picture.
    daily->Close();
    for (int i = 0; i < 6; ++i) put("player" + std::to_string(i), 900 - 100 * i);
    // Holds the query back long enough for the two frames of the first shot to fall within the
    // loading.
    svc.documents->cues.push("query", plat::Cue::delay(20));
    rank->Open();
    const eng::Pixels loading = shot("rank_window_loading.png");
    ASSERT_TRUE(rank->refreshing());
    open();
    const eng::Pixels loaded = shot("rank_window.png");
    ASSERT_TRUE(db->rankCheck);
    // The rows' fill (about 51, 59, 79) lies under a black veil of 0.72 while loading.
    EXPECT_GT(rowSpot(loaded, 5), 150);
    // The plain fill sums to about 51 + 59 + 79 = 189. A veil of 0.72 lets 28 percent through,
    // about 53, and twice that is still well below 189.
    EXPECT_LT(rowSpot(loading, 5) * 2, rowSpot(loaded, 5));
    // The whole list is drawn, empty places included: the last row's fill as bright as the first's.
    EXPECT_NEAR(rowSpot(loaded, 9), rowSpot(loaded, 0), 10);
}

}  // namespace
