/*
 * Checks prestige from the point formula alone up to a click in the running game. The formula and
 * the division by ten are tested as plain functions; the other tests call PrestigeRun::start,
 * prepare the saved record and the Status, and then click or read the label. A click is either
 * refused with a notice and no change, or it pays points, cuts the base stats, sets the stage back
 * and starts a fade that ends in a reload. A running fade refuses further clicks, so tests that
 * prestige twice let it pass or start the game anew.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon.h"
#include "game/data/localized_terms.h"
#include "game/data/review_prompt.h"
#include "game/progression/prestige.h"
#include "game/progression/quest.h"
#include "tests/support/signed_in.h"
#include "tests/game/scenes/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

struct PointsCase {
    const char* name;
    int stage;
    int points;
};
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }
// With s = stage / 10 in whole numbers, the points are 1 + 5 * s * (s + 1) / 2. Stage 59 has s = 5
// and pays 1 + 5 * 15 = 76, the same as stage 50; pairs such as 10 and 19 show that the points
// stay level within a step.
const PointsCase kPointsCases[] = {
    {"Stage1", 1, 1},           {"Stage9", 9, 1},
    {"Stage10", 10, 6},         {"Stage19", 19, 6},
    {"Stage20", 20, 16},        {"Stage50", 50, 76},
    {"Stage59", 59, 76},        {"Stage100", 100, 276},
    {"Stage1000", 1000, 25251}, {"Stage10000", 10000, 2502501},
};
class PrestigePoints : public ::testing::TestWithParam<PointsCase> {};
TEST_P(PrestigePoints, GrowWithTheTriangleOfTenStageSteps) {
    EXPECT_EQ(Prestige::PointsForStage(GetParam().stage), GetParam().points) << GetParam().stage;
}
INSTANTIATE_TEST_SUITE_P(Table, PrestigePoints, ::testing::ValuesIn(kPointsCases), test_support::CaseName());

// Tries each value up to 10000000 instead of samples. FAIL returns from the test, so a mismatch
// prints the first wrong value and not millions of them.
TEST(PrestigeTenth, MatchesIntegerDivisionOverTheWholeStatRange) {
    for (int v = 0; v <= 10000000; ++v)
        if (Prestige::Tenth(v) != v / 10) FAIL() << v;
}

// The whole game: prestige touches the fade, the stage scene's character and the saved record.
class PrestigeRun : public game_test::GameRun {
protected:
    Prestige* prestige = nullptr;
    Status* status = nullptr;
    std::shared_ptr<LocalReviewService> review;

    // Can be called again within a test: the game starts anew, and the window, the Status and the
    // review service are fetched or created afresh, so the count of review requests begins at 0
    // again.
    void start() {
        startGame();
        review = std::make_shared<LocalReviewService>(app());
        app().setService<ReviewService>(review);
        stepFrames(2);
        // Hidden windows are not found by type: look the window up by its layer.
        prestige = app().scenes().find("UI")->findRoot("Prestige")->get<Prestige>();
        ASSERT_NE(prestige, nullptr);
        status = &pinStatus();
        // With a kept share of 0 the run restarts at stage 1 unless a test sets its own share.
        status->stat_StagePer = 0;
        prestige->Open();
    }
    std::string notice() {
        eng::GameObject& n = *app().scenes().find("UI")->findRoot("Message")->child(1);
        return n.activeSelf() ? n.child(0)->get<eng::Label>()->text() : "";
    }
    static std::string text(const char* key) { return TranslateTerm(std::string("Message/message_") + key); }
    int prestigeEvents() { return int(analytics->named("prestige").size()); }
    // Needs at least one prestige event, because back() on an empty list is undefined.
    std::string lastPrestigeEvent() { return test_support::ownParams(analytics->named("prestige").back()); }
};

// What stands in the way of the click. DungeonAndFade sets up both obstacles, so the notice tells
// which of them is tested first.
enum class Block { None, DungeonEnter, DungeonStart, Fade, DungeonAndFade };
struct RefusalCase {
    const char* name;
    int stage;
    Block block;
    const char* key;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
const RefusalCase kRefusals[] = {
    {"BelowStage50", 49, Block::None, "prestige_Notnow"},
    {"InADungeon", 60, Block::DungeonEnter, "prestige_Notnow"},
    {"DungeonStarting", 60, Block::DungeonStart, "prestige_Notnow"},
    {"DuringAFade", 60, Block::Fade, "prestige_Notnow_2"},
    {"DungeonTestComesBeforeTheFade", 60, Block::DungeonAndFade, "prestige_Notnow"},
};
class PrestigeRefusal : public PrestigeRun, public ::testing::WithParamInterface<RefusalCase> {};
TEST_P(PrestigeRefusal, ShowsItsNoticeAndChangesNothing) {
    const RefusalCase& c = GetParam();
    start();
    // Stage, balance and attack get values that a successful prestige would change: from stage 60
    // the 5 points would become 111 and the attack of 40 would drop to 4.
    db().stage = c.stage;
    db().prestige = 5;
    db().stat_Attack = 40;
    Dungeon& dungeon = *Dungeon::Instance();
    dungeon.dungeon_Enter = c.block == Block::DungeonEnter || c.block == Block::DungeonAndFade;
    dungeon.dungeon_Start = c.block == Block::DungeonStart;
    // No frame is stepped before the click, so the fade is still running when it arrives.
    if (c.block == Block::Fade || c.block == Block::DungeonAndFade) fade().FadeInOut(false);

    prestige->PrestigeClick();
    EXPECT_EQ(notice(), text(c.key));
    EXPECT_EQ(db().stage, c.stage);
    EXPECT_EQ(db().prestige, 5);
    EXPECT_EQ(db().stat_Attack, 40);
    EXPECT_EQ(db().prestigeCount, 0);
    EXPECT_FALSE(db().review);
    EXPECT_EQ(review->requests(), 0);
    EXPECT_EQ(prestigeEvents(), 0);
    EXPECT_TRUE(prestige->gameObject().activeSelf());
    dungeon.dungeon_Enter = dungeon.dungeon_Start = false;
}
INSTANTIATE_TEST_SUITE_P(Table, PrestigeRefusal, ::testing::ValuesIn(kRefusals), test_support::CaseName());

struct ResetCase {
    const char* name;
    int stage;
    int stagePer;
    std::int64_t balance;
    std::int64_t balanceAfter;
    int stageAfter;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
// stagePer is a percentage of the old stage, rounded down but never below stage 1: 50 percent of
// 101 gives 50, and 1 percent of 50 gives stage 1. The points also come from the old stage, so 55
// pays 76 onto the balance of 10. The balance stops at 999999999, so only 9 of the 76 points fit
// onto 999999990.
const ResetCase kResets[] = {
    {"NothingKept", 50, 0, 0, 76, 1},
    {"HalfTheStageKept", 101, 50, 0, 276, 50},
    {"TenPercentKeptOntoABalance", 55, 10, 10, 86, 5},
    {"BalanceCapsAndTheSurplusIsLost", 60, 0, 999999990, 999999999, 1},
    {"ShareBelowOneStageRestartsAtStage1", 50, 1, 0, 76, 1},
    {"ShareAboveTheWholeStageMovesOn", 200, 150, 0, 1051, 300}  // a share above the whole stage moves on,
};
class PrestigeReset : public PrestigeRun, public ::testing::WithParamInterface<ResetCase> {};
TEST_P(PrestigeReset, PaysFromTheOldStageAndRestartsAtTheKeptShare) {
    const ResetCase& c = GetParam();
    start();
    db().stage = c.stage;
    db().prestige = c.balance;
    status->stat_StagePer = c.stagePer;
    const int level = db().stat_Lv;
    const int cash = db().cash;
    // Taken before the click, so that the check at the end can tell the new map from the old one.
    MapManager* old = map();

    prestige->PrestigeClick();
    EXPECT_EQ(db().prestige, c.balanceAfter);
    EXPECT_EQ(db().stage, c.stageAfter);
    EXPECT_EQ(db().stat_Lv, level);
    EXPECT_EQ(db().cash, cash);
    EXPECT_EQ(db().prestigeCount, 1);
    EXPECT_EQ(notice(), text("prestige_Success"));
    EXPECT_FALSE(prestige->gameObject().activeSelf());
    EXPECT_TRUE(fade().fading);
    ASSERT_FALSE(Quest::Instance()->processed().empty());
    EXPECT_EQ(Quest::Instance()->processed().back(), 1);
    ASSERT_EQ(prestigeEvents(), 1);
    EXPECT_EQ(lastPrestigeEvent(), "prestige count=1");
    // PrestigeClick returns with the fade only begun; the reload has to follow within three
    // seconds of stepping.
    EXPECT_TRUE(stepUntil([&] { return reloaded(old); }, 3.0f));
}
INSTANTIATE_TEST_SUITE_P(Table, PrestigeReset, ::testing::ValuesIn(kResets), test_support::CaseName());

TEST_F(PrestigeRun, CutsEveryBaseStatToATenthAndKeepsTheHigherBestStage) {
    start();
    int PlayerState::*const all[] = {
        &PlayerState::stat_Attack,
        &PlayerState::stat_Defense,
        &PlayerState::stat_HitRate,
        &PlayerState::stat_HpMax,
        &PlayerState::stat_MpMax,
        &PlayerState::stat_CritRate,
        &PlayerState::stat_CritDamage,
        &PlayerState::stat_Damage,
        &PlayerState::stat_SkillDamage,
        &PlayerState::stat_NormalMonsterDamage,
        &PlayerState::stat_BossMonsterDamage,
        &PlayerState::stat_IgnoreDef,
        &PlayerState::stat_AttackSpeed,
        &PlayerState::stat_MoveSpeed,
        &PlayerState::stat_BulletSpeed,
        &PlayerState::stat_Avoid,
        &PlayerState::stat_ExpRate,
        &PlayerState::stat_Drop,
        &PlayerState::stat_SlowResist,
        &PlayerState::stat_StageForce_1,
    };
    // 19 must end at 1, where rounding to the nearest would give 2, and 9 must end at 0. The cut
    // drops the remainder and has no lower limit of 1.
    for (auto f : all) db().*f = 19;
    db().stat_Defense = 9;
    db().stat_HpMax = 10000000;
    db().stat_AttackPrestige = 7;
    db().stage = 120;
    // The best stage only rises: a prestige from 120 leaves the 300 alone, and the later one from
    // 400 replaces it.
    db().stageMaxPrestige = 300;

    prestige->PrestigeClick();
    for (auto f : all) {
        if (f == &PlayerState::stat_Defense) EXPECT_EQ(db().*f, 0);
        else if (f == &PlayerState::stat_HpMax) EXPECT_EQ(db().*f, 1000000);
        else EXPECT_EQ(db().*f, 1);
    }
    EXPECT_EQ(db().stat_AttackPrestige, 7);
    EXPECT_EQ(db().stageMaxPrestige, 300);

    // Lets the first fade finish. A click during it would be refused and the best stage would stay
    // at 300.
    stepSeconds(1.5f);
    db().stage = 400;
    prestige->PrestigeClick();
    EXPECT_EQ(db().stageMaxPrestige, 400);
}

// The same click is made twice, first with die_End false, where HP 40 and MP 20 stay as they are,
// then with die_End true, where both fill up to the maxima of the Status.
TEST_F(PrestigeRun, RefillsOnlyWhenTheCharacterHasDied) {
    start();
    status->stat_HpMax = 500;
    status->stat_MpMax = 300;
    ASSERT_NE(player(), nullptr);

    db().stage = 60;
    db().stat_Hp = 40;
    db().stat_Mp = 20;
    player()->die_End = false;
    prestige->PrestigeClick();
    EXPECT_EQ(db().stat_Hp, 40);
    EXPECT_EQ(db().stat_Mp, 20);

    stepSeconds(1.5f);
    ASSERT_NE(player(), nullptr);
    // The stage scene has been reloaded since the first click, so the Status is fetched and pinned
    // again, and its maxima and kept share are set once more.
    status = &pinStatus();
    status->stat_HpMax = 500;
    status->stat_MpMax = 300;
    status->stat_StagePer = 0;
    db().stage = 60;
    db().stat_Hp = 0;
    db().stat_Mp = 0;
    player()->die_End = true;
    prestige->PrestigeClick();
    EXPECT_EQ(db().stat_Hp, 500);
    EXPECT_EQ(db().stat_Mp, 300);
}

TEST_F(PrestigeRun, AsksForTheReviewOnTheFirstPrestigeOnlyAcrossRestarts) {
    start();
    db().stage = 60;
    prestige->PrestigeClick();
    EXPECT_TRUE(db().review);
    EXPECT_EQ(review->requests(), 1);

    // Nothing stepped between the prestige and the restart: only its own save could keep it.
    start();
    EXPECT_TRUE(db().review);
    EXPECT_EQ(db().prestigeCount, 1);
    // Stage 60 pays 1 + 5 * 21 = 106, read back from the store together with the count and the
    // review flag.
    EXPECT_EQ(db().prestige, 106);
    db().stage = 60;
    prestige->PrestigeClick();
    EXPECT_EQ(db().prestigeCount, 2);
    EXPECT_EQ(lastPrestigeEvent(), "prestige count=2");
    // The service dates from the second start, so 0 means that this prestige made no request.
    EXPECT_EQ(review->requests(), 0);
}

// Adding 1 to the largest int would overflow, which is undefined for signed numbers. The count
// stays where it is, and the event still goes out with that value.
TEST_F(PrestigeRun, CountStopsAtTheLargestInt) {
    start();
    db().stage = 60;
    db().prestigeCount = std::numeric_limits<int>::max();
    prestige->PrestigeClick();
    EXPECT_EQ(db().prestigeCount, std::numeric_limits<int>::max());
    EXPECT_EQ(lastPrestigeEvent(), "prestige count=" + std::to_string(std::numeric_limits<int>::max()));
}

// The open window shows what a prestige at the current stage would pay, refreshed by a stepped
// frame. Stage 25 counts as two full steps and so shows 16.
TEST_F(PrestigeRun, LabelFollowsTheStage) {
    start();
    for (auto [stage, shown] : {std::pair{10, "6"}, {19, "6"}, {25, "16"}, {50, "76"}}) {
        db().stage = stage;
        stepFrames(1);
        EXPECT_EQ(prestige->pointsText->text(), shown) << stage;
    }
}

}  // namespace
