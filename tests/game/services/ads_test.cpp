/*
 * Tests the advertising service from its settings to the taps on its buttons. The first tests
 * check unit ids, stored settings and retry waits without a scene. The others run the interface
 * scene over a scripted network, where cues decide how a load, a showing or the initialization
 * answers, and the test itself plays, closes or breaks an advertisement. What the network reports
 * reaches the game in a later frame, so frames are stepped between an action and its check.
 */
#include "game/services/ads.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/memory_store.h"
#include "game/data/date_text.h"
#include "game/data/progress_events.h"
#include "game/progression/quest.h"
#include "tests/game/services/ads_fixture.h"
#include "tests/support/signed_in.h"

namespace {

using ads_test::AdScene;
using ads_test::kNoon;
using test_support::ownParams;

// ---- which units, by platform and mode ----

struct UnitCase {
    const char* name;
    plat::PlatformKind platform;
    bool test;
    // The expected unit of each slot, in slot order; an empty one means the slot gets no
    // advertisement.
    std::array<const char*, 3> ids;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

const UnitCase kUnits[] = {
    {"AndroidHasNoThirdUnit",
     plat::PlatformKind::Android,
     false,
     {"vellumcairn-android-rewarded-cash", "vellumcairn-android-rewarded-speed", ""}},
    {"AndroidTestUsesTheTestUnitEverywhere",
     plat::PlatformKind::Android,
     true,
     {"test-android-rewarded", "test-android-rewarded", "test-android-rewarded"}},
    {"IphoneHasItsOwnUnits",
     plat::PlatformKind::IPhone,
     false,
     {"vellumcairn-iphone-rewarded-cash", "vellumcairn-iphone-rewarded-speed", ""}},
    {"IphoneTest",
     plat::PlatformKind::IPhone,
     true,
     {"test-iphone-rewarded", "test-iphone-rewarded", "test-iphone-rewarded"}},
    {"EditorIsUnusedInEitherMode", plat::PlatformKind::Editor, true, {"unused", "unused", "unused"}},
};
class AdUnits : public ::testing::TestWithParam<UnitCase> {};
TEST_P(AdUnits, FollowThePlatformAndTheMode) {
    AdSettings s;
    s.adTest = GetParam().test;
    const auto ids = s.UnitIds(GetParam().platform);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], GetParam().ids[i]) << "slot " << i;
}
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, AdUnits, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettings, SettingsInTheStoreReplaceTheDefaults) {
    eng::MemoryStore store;
    store.setInt(AdSettings::kTestKey, 1);
    // The list is split at the comma and the space after it is dropped, giving "unit-a" and
    // "unit-b".
    store.setString(AdSettings::kAndroidUnitsKey, "unit-a, unit-b");
    store.setString(AdSettings::kIphoneUnitsKey, "only-one");
    store.setString(AdSettings::kTestDeviceKey, "00112233445566778899AABBCCDDEEFF");
    const AdSettings s = AdSettings::Read(&store);
    EXPECT_TRUE(s.adTest);
    EXPECT_EQ(s.androidUnitIds, (std::array<std::string, 2>{"unit-a", "unit-b"}));
    EXPECT_EQ(s.iphoneUnitIds[0], "only-one");
    EXPECT_EQ(s.iphoneUnitIds[1], AdSettings{}.iphoneUnitIds[1]) << "a setting naming fewer keeps the default";
    EXPECT_EQ(s.testDeviceId, "00112233445566778899AABBCCDDEEFF");
    // Without a store the defaults stand.
    EXPECT_EQ(AdSettings::Read(nullptr).androidUnitIds, AdSettings{}.androidUnitIds);
}

TEST(AdSettings, ATestDeviceIdIsThirtyTwoUppercaseHexDigits) {
    EXPECT_TRUE(IsTestDeviceId(AdSettings{}.testDeviceId));
    EXPECT_TRUE(IsTestDeviceId("0123456789ABCDEF0123456789ABCDEF"));
    // The refused ids each break one rule: lowercase letters, 31 digits, and a G at the end.
    EXPECT_FALSE(IsTestDeviceId("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(IsTestDeviceId("0123456789ABCDEF0123456789ABCDE"));
    EXPECT_FALSE(IsTestDeviceId("0123456789ABCDEF0123456789ABCDEG"));
}

TEST(AdRetry, WaitsDoubleUpToFiveMinutes) {
    // The wait is 10 seconds doubled for each further failure: the fifth gives 160, and the sixth
    // would give 320 but is held at 300.
    const std::vector<float> expected = {10, 20, 40, 80, 160, 300, 300};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(Ads::RetryDelay(n), expected[std::size_t(n - 1)]) << n << " failures";
}

// ---- start-up ----

TEST_F(AdScene, ConfiguresTheNetworkThenLoadsTheTwoUnitsOfNormalMode) {
    EXPECT_TRUE(net->pauseOnIos);
    EXPECT_EQ(net->config.childDirected, plat::ChildDirectedTreatment::Unspecified);
    EXPECT_EQ(net->config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", AdSettings{}.testDeviceId}));
    ASSERT_TRUE(ready());
    // The whole list is compared, so the order counts (configured before initialized, each unit
    // created before it is loaded) and an extra call fails the test too.
    EXPECT_EQ(
        net->cues.calls(),
        (std::vector<std::string>{"pauseOnIos", "configure", "initialize", "create vellumcairn-android-rewarded-cash",
                                  "load vellumcairn-android-rewarded-cash", "create vellumcairn-android-rewarded-speed",
                                  "load vellumcairn-android-rewarded-speed"}));
    EXPECT_EQ(ads->rewardedAds[2], nullptr) << "no unit, no advertisement";
    EXPECT_TRUE(ad(0)->request.keywords.empty());
    EXPECT_TRUE(ad(0)->request.extras.empty());
}

// Test mode gives the third slot a unit as well, so the tests that need all three slots build on
// this fixture. The device id is malformed on purpose.
class AdSceneInTestMode : public AdScene {
    void arrange() override {
        store->setInt(AdSettings::kTestKey, 1);
        store->setString(AdSettings::kTestDeviceKey, "not a device");
    }
};

TEST_F(AdSceneInTestMode, LoadsAllThreeWithTestRequestsAndLeavesABadDeviceIdOut) {
    EXPECT_EQ(net->config.testDeviceIds, (std::vector<std::string>{"SIMULATOR"}));
    ASSERT_TRUE(ready());
    // The three slots share one test unit, so the count for that id is three.
    EXPECT_EQ(net->created("test-android-rewarded"), 3);
    for (int slot = 0; slot < Ads::kSlots; ++slot) {
        EXPECT_EQ(ad(slot)->request.keywords, (std::vector<std::string>{AdSettings{}.testKeyword}));
        EXPECT_EQ(ad(slot)->request.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    }
}

class AdSceneNeverReady : public AdScene {
    // Pushed before the scene is built, so that the cue is already waiting when the network is
    // initialized.
    void arrange() override { net->cues.push("initialize", plat::Cue::never()); }
};

TEST_F(AdSceneNeverReady, LoadsNothingBeforeTheNetworkIsReady) {
    frames(10);
    EXPECT_EQ(net->created(), 0);
    ads->RewardedAdClick(0);  // nothing to show: nothing happens
    frames(2);
    EXPECT_EQ(db->cash, 0);
}

// ---- rewards ----

struct RewardCase {
    const char* name;
    int slot;
    int cash;            // after the reward, from 0
    int records;         // cool-down records of the slot afterwards
    int buff;            // the speed buffs afterwards
    const char* notice;  // the short notice, "" for none
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
const RewardCase kRewards[] = {
    {"CashPaysFive", 0, 5, 1, 0, "Reward received!"},
    {"SpeedBuffsTheCharacter", 1, 0, 1, 100, ""},
    {"TheThirdOnlyCounts", 2, 0, 0, 0, ""},
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdRewards : public AdSceneInTestMode, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdRewards, PayTheSlotsRewardCountTheQuestAndSave) {
    const RewardCase& c = GetParam();
    setTime(kNoon);
    ASSERT_TRUE(ready());
    // The stat has a value of its own, so the buff is checked as a difference: 100 more for the
    // speed slot, no change for the others.
    const int speedBefore = int(status->stat_AttackSpeed);
    EXPECT_TRUE(saves([&] { watch(c.slot); }));
    frames(1);  // the buffs reach the stats in the frame after the record
    EXPECT_EQ(db->cash, c.cash);
    EXPECT_EQ(records(c.slot), c.records);
    // Month first: noon on 1 March is written 03/01.
    if (c.records) { EXPECT_EQ(db->ad_Time.back()->time, "03/01/2025 12:00:00"); }
    EXPECT_EQ(questCount(progress::kQuestAdvertisement), 1);
    EXPECT_EQ(status->buff_AttackSpeed, c.buff);
    EXPECT_EQ(status->buff_MoveSpeed, c.buff);
    EXPECT_EQ(status->buff_BulletSpeed, c.buff);
    EXPECT_EQ(int(status->stat_AttackSpeed), speedBefore + c.buff);
    EXPECT_EQ(shortNotice(), c.notice);

    auto adEvents = analytics->named("ad");
    // Only the cash slot leaves an ad event and an earning; the other slots must leave neither.
    if (c.slot == 0) {
        ASSERT_EQ(adEvents.size(), 1u);
        EXPECT_EQ(ownParams(adEvents[0]), "ad type=\"cash\" currency=5");
        ASSERT_EQ(earnCount(), 1u);
        const Earn e = lastEarn();
        EXPECT_EQ(e.currency, "cash");
        EXPECT_EQ(e.before, 0);
        EXPECT_EQ(e.after, 5);
        EXPECT_EQ(e.amount, 5);
        EXPECT_EQ(e.place, "ad");
        EXPECT_EQ(ads->cashBeforeReward, 0);
    } else {
        EXPECT_TRUE(adEvents.empty());
        EXPECT_EQ(earnCount(), 0u);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, AdRewards, ::testing::ValuesIn(kRewards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSceneInTestMode, AFullPurseGetsNoCashButTheWatchStillCounts) {
    setTime(kNoon);
    ASSERT_TRUE(ready());
    // Five more would make 100000, which is refused whole and not cut down to fit. From 99994,
    // further down, the same reward reaches 99999 and is paid.
    setCash(99995);
    EXPECT_TRUE(saves([&] { watch(0); }));
    EXPECT_EQ(db->cash, 99995);
    EXPECT_TRUE(analytics->named("ad").empty());
    EXPECT_EQ(earnCount(), 0u);
    EXPECT_EQ(records(0), 1) << "the cool-down still starts";
    EXPECT_EQ(questCount(progress::kQuestAdvertisement), 1);
    EXPECT_EQ(popupText(), message("max_Cash"));

    // Takes away the cool-down record and the popup of the first watch before the second one.
    db->ad_Time.clear();
    sm->message->Close();
    setCash(99994);
    ASSERT_TRUE(ready());
    watch(0);
    EXPECT_EQ(db->cash, 99999);
    EXPECT_EQ(ads->cashBeforeReward, 99994);
    EXPECT_EQ(lastEarn().before, 99994);
}

TEST_F(AdSceneInTestMode, EveryNotificationWaitsForTheMainThread) {
    setTime(kNoon);
    ASSERT_TRUE(ready());
    ads->RewardedAdClick(0);
    frames(2);
    plat::ScriptedRewardedAd* shown = ad(0);
    const int createdBefore = net->created();
    // A phone network's library reports from a thread of its own.
    std::thread([shown] { shown->watchToEnd(); }).join();
    EXPECT_EQ(db->cash, 0);
    EXPECT_TRUE(db->ad_Time.empty());
    EXPECT_EQ(net->created(), createdBefore);
    frames(1);
    EXPECT_EQ(db->cash, 5);
    EXPECT_EQ(net->created(), createdBefore + 1) << "the closing brought a fresh advertisement";
}

TEST_F(AdSceneInTestMode, OneAdvertisementPaysOnceWhateverOrderTheNetworkReportsIn) {
    setTime(kNoon);
    ASSERT_TRUE(ready());
    // The third slot pays no cash and starts no cool-down, so the quest count alone tells how
    // often it paid.
    ads->RewardedAdClick(2);
    frames(2);
    plat::ScriptedRewardedAd* shown = ad(2);
    shown->close();  // some networks report the reward after the closing
    frames(1);
    EXPECT_NE(ad(2), shown) << "replaced at the closing";
    // The first report still counts although the slot already holds a new advertisement; the
    // second one is dropped.
    shown->earn();
    shown->earn();
    frames(1);
    EXPECT_EQ(questCount(progress::kQuestAdvertisement), 1);
    ASSERT_TRUE(ready());
    watch(2);
    EXPECT_EQ(questCount(progress::kQuestAdvertisement), 2) << "the fresh one pays again";
}

TEST_F(AdSceneInTestMode, ClosedEarlyPaysNothingAndBringsAFreshAdvertisement) {
    ASSERT_TRUE(ready());
    plat::ScriptedRewardedAd* shown = ad(1);
    ads->RewardedAdClick(1);
    frames(2);
    shown->close();
    frames(1);
    EXPECT_TRUE(db->ad_Time.empty());
    EXPECT_EQ(questCount(progress::kQuestAdvertisement), 0);
    EXPECT_NE(ad(1), shown);
    // Only the request to load is checked, since the answer may take further frames.
    EXPECT_TRUE(ad(1)->loadCalled);
}

TEST_F(AdSceneInTestMode, AShowingThatBrokeIsReplacedSoTheSlotLivesOn) {
    ASSERT_TRUE(ready());
    plat::ScriptedRewardedAd* used = ad(0);
    ads->RewardedAdClick(0);
    frames(1);
    used->events().failedToShow({1, "the view went away"});  // it was used up, then could not play
    frames(1);
    EXPECT_NE(ad(0), used);
    ASSERT_TRUE(ready());

    // Refused while still loaded: kept, and shown at the next press.
    plat::ScriptedRewardedAd* kept = ad(0);
    // A pushed cue serves one call: this press is refused and the next one goes through.
    net->cues.push("show", plat::Cue::fail());
    ads->RewardedAdClick(0);
    frames(3);
    EXPECT_EQ(ad(0), kept);
    EXPECT_FALSE(kept->shown);
    ads->RewardedAdClick(0);
    frames(1);
    EXPECT_TRUE(kept->shown);
}

TEST_F(AdScene, AnUnloadedButtonDoesNothing) {
    ASSERT_TRUE(ready());
    // Set for all later loads, and only once the start-up loads have answered, so that ready() can
    // succeed first.
    net->cues.always("load", plat::Cue::never());
    ads->CreateAndLoadRewardedAd(0);  // one that never loads
    frames(3);
    // Drops the create and load calls just made, so that a show call would be the only thing left
    // to find.
    net->cues.forgetCalls();
    ads->RewardedAdClick(0);
    frames(2);
    EXPECT_TRUE(net->cues.calls().empty()) << "nothing shown";
    EXPECT_EQ(db->cash, 0);
}

// ---- loads that fail ----

TEST_F(AdScene, AFailedLoadIsTriedAgainAfterAWaitThatDoubles) {
    // The start-up loads must be over first, or they would use up the two failures meant for slot
    // 0.
    ASSERT_TRUE(ready());
    net->cues.push("load", plat::Cue::fail());
    net->cues.push("load", plat::Cue::fail());
    // Seconds from now until the next advertisement is made, at most a minute.
    auto secondsToNextAd = [this] {
        // Read when the wait begins, so the advertisement just created by the caller is not
        // counted.
        const int made = net->created();
        for (int i = 1; i <= framesOf(60.0f); ++i) {
            frames(1);
            // A second is 64 frames here: an advertisement made after 640 frames gives 10.0.
            if (net->created() != made) return float(i) / 64.0f;
        }
        // Far from the expected waits, so running out of time fails the comparison.
        return -1.0f;
    };
    ads->CreateAndLoadRewardedAd(0);
    // The failure reaches the game two frames later; the wait starts then.
    EXPECT_NEAR(secondsToNextAd(), 10.0f, 4.0f / 64.0f);
    EXPECT_EQ(ads->loadFailures(0), 1);
    // The retry took the second failure, so this wait is the doubled one; the load after it has no
    // cue left and succeeds.
    EXPECT_NEAR(secondsToNextAd(), 20.0f, 4.0f / 64.0f);
    EXPECT_EQ(ads->loadFailures(0), 2);
    ASSERT_TRUE(ready());
    EXPECT_EQ(ads->loadFailures(0), 0) << "a load that answers starts the count again";
    setTime(kNoon);
    watch(0);
    EXPECT_EQ(db->cash, 5);
}

TEST_F(AdScene, RetriesRunOnRealTimeWhileTheOfflineScreenStopsTheGame) {
    ASSERT_TRUE(ready());
    net->cues.push("load", plat::Cue::fail());
    ads->CreateAndLoadRewardedAd(1);
    // Lets the failure arrive, so the wait has begun before game time stops.
    frames(3);
    app.time().timeScale = 0.0f;
    const int made = net->created();
    // Half a second more than the first wait of 10. Exactly one new advertisement is expected, as
    // its load is not cued to fail.
    frames(framesOf(10.5f));
    EXPECT_EQ(net->created(), made + 1);
}

// ---- on screen ----

TEST_F(AdSceneInTestMode, TheButtonShowsTheAdvertisementAndTheCoverTakesTheTaps) {
    setTime(kNoon);
    ASSERT_TRUE(ready());
    frames(1);
    ASSERT_FALSE(covered(0));
    plat::ScriptedRewardedAd* first = ad(0);
    // For slot 0 this is the point (484, 332): the button's corner at (444, 292) plus 40 each way.
    tap(buttonCentre(0));
    EXPECT_TRUE(first->shown);
    first->watchToEnd();
    frames(2);
    EXPECT_TRUE(covered(0));
    // The fresh advertisement must be loaded before the second tap; otherwise the tap could fail
    // for that reason and prove nothing about the cover.
    ASSERT_TRUE(ready());
    tap(buttonCentre(0));
    EXPECT_FALSE(ad(0)->shown) << "a covered button cannot be pressed";
}

}  // namespace
