/*
 * Moves the network time by hand and steps frames to see how long a watched ad covers its button
 * and keeps its buff. A table checks the remaining-time text on its own. The scene tests put grant
 * records into db->ad_Time, through watch or directly, then read back the records, covers, labels
 * and buffs. A new time shows only once a frame has run, so setTime is followed by frames before
 * anything is checked.
 */
#include "game/services/ads_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/date_text.h"
#include "game/services/network_check.h"
#include "game/services/time_check.h"
#include "tests/game/services/ads_fixture.h"

namespace {

using ads_test::AdScene;
using ads_test::kNoon;
using namespace std::chrono_literals;

struct TextCase {
    const char* name;
    double left;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
// Minutes do not roll over into hours: 7205 seconds is 120 whole minutes and 5 seconds, so
// "120:05". Half a second is still above zero and reads "00:00", while exactly 0 already reads
// "Loading".
const TextCase kTexts[] = {
    {"WholeMinutesPastAnHour", 70 * 60, "70:00"},
    {"TwoHoursAndFiveSeconds", 2 * 3600 + 5, "120:05"},
    {"SecondsDropTheirFraction", 59.5, "00:59"},
    {"UnderASecondStillCounts", 0.5, "00:00"},
    {"NothingLeft", 0, "Loading"},
    {"Overdue", -3, "Loading"},
};
class RemainingText : public ::testing::TestWithParam<TextCase> {};
TEST_P(RemainingText, CountsWholeMinutesAndSeconds) {
    EXPECT_EQ(Ads_Timer::RemainingText(GetParam().left), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, RemainingText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

class AdCoolDowns : public AdScene {
protected:
    // Ends the game and starts it over the same store and network.
    void relaunch() {
        // The pointers found earlier belong to the game that has just ended, so each is looked up
        // again before use.
        restart();
        ads = app.find<Ads>();
        time = app.find<TimeServer>();
        status = app.find<Status>();
        ASSERT_TRUE(ads && time && status);
        daily->Close();
    }
    void record(int slot, UtcTime at) { db->ad_Time.push_back(std::make_shared<AdInfo>(slot, FormatDateText(at))); }
    // The length is held both in the Ads array and in the slot's timer; changing one alone would
    // leave them disagreeing.
    void setCoolTime(int slot, int minutes) {
        ads->coolTime[std::size_t(slot)] = minutes;
        timer(slot).coolTime = minutes;
    }
};

// With the buttons' panel closed all along: the buffs and the expiry need no button on screen.
TEST_F(AdCoolDowns, TheSpeedBuffsLastTheCoolDownWithTheButtonsHidden) {
    app.scenes().find("UI")->findRoot("AdButtons")->setActive(false);
    app.find<TimeCheck>()->setEnabled(false);  // its half-hour mark would save at the same moment
    setTime(kNoon);
    ASSERT_TRUE(ready());
    watch(1);
    frames(1);
    EXPECT_EQ(status->buff_AttackSpeed, 100);

    setTime(kNoon + 29min + 59s);
    frames(2);
    EXPECT_EQ(status->buff_MoveSpeed, 100);
    setTime(kNoon + 30min);  // the last second of it
    frames(2);
    EXPECT_EQ(records(1), 1);
    EXPECT_EQ(status->buff_BulletSpeed, 100);

    // A record goes only when its age exceeds the cool-down: at exactly 30 minutes it stays, one
    // second later it is removed.
    setTime(kNoon + 30min + 1s);
    EXPECT_TRUE(saves([&] { frames(1); })) << "the expired record goes, and that is saved";
    EXPECT_EQ(records(1), 0);
    // The buffs are checked a frame after the record has gone, not in the same one.
    frames(1);
    EXPECT_EQ(status->buff_AttackSpeed, 0);
    EXPECT_EQ(status->buff_MoveSpeed, 0);
    EXPECT_EQ(status->buff_BulletSpeed, 0);
}

TEST_F(AdCoolDowns, EveryButtonWaitsCoveredUntilTheNetworkTimeIsKnown) {
    ASSERT_TRUE(ready());
    frames(1);
    for (int slot = 0; slot < Ads::kSlots; ++slot) {
        EXPECT_TRUE(covered(slot)) << slot;
        EXPECT_EQ(label(slot), "Loading") << slot;
    }
    setTime(kNoon);
    frames(1);
    for (int slot = 0; slot < Ads::kSlots; ++slot) EXPECT_FALSE(covered(slot)) << slot;
}

TEST_F(AdCoolDowns, ARecordStampedBeforeTheFirstNetworkTimeExpiresAtOnce) {
    ASSERT_TRUE(ready());
    watch(0);  // the time is not known yet
    ASSERT_EQ(records(0), 1);
    EXPECT_EQ(db->ad_Time[0]->time, "01/01/0001 00:00:00");
    frames(5);
    EXPECT_EQ(records(0), 1) << "nothing expires while the time is unknown";
    // Measured from year 1, the record's age is far beyond the slot's cool-down, so the first
    // known time ends it.
    setTime(kNoon);
    frames(1);
    EXPECT_EQ(records(0), 0);
    frames(1);
    EXPECT_FALSE(covered(0));
}

TEST_F(AdCoolDowns, TheLabelCountsWholeMinutesAndDownBetweenNetworkTimes) {
    setCoolTime(0, 75);
    // 75 minutes less the 5 already gone leaves 70:00. Between network times the label drops by
    // whole seconds: 1.5 seconds take off one, 10.5 take off ten.
    record(0, kNoon - 5min);
    setTime(kNoon);
    frames(1);
    EXPECT_TRUE(covered(0));
    EXPECT_EQ(label(0), "70:00");
    frames(framesOf(1.5f));
    EXPECT_EQ(label(0), "69:59");
    frames(framesOf(9.0f));
    EXPECT_EQ(label(0), "69:50");

    setTime(kNoon + 10s);  // the next network time agrees with the count
    frames(1);
    EXPECT_EQ(label(0), "69:50");
    frames(framesOf(30.5f));  // no new network time for a while: the count goes on by itself
    EXPECT_EQ(label(0), "69:20");
}

TEST_F(AdCoolDowns, TheLabelStandsStillWhileTheOfflineScreenStopsTheGame) {
    record(0, kNoon - 1min);
    setTime(kNoon);
    frames(framesOf(2.5f));
    EXPECT_EQ(label(0), "08:58");
    // Lost the network, and the device clock is more than 3 minutes past the last network time.
    reach->reachable = false;
    clock->set(kNoon + 4min);
    frames(2);
    ASSERT_EQ(app.time().timeScale, 0.0f);
    const std::string frozen = label(0);
    // These frames would take 20 seconds off a running count, but at time scale 0 none of them
    // counts.
    frames(framesOf(20.0f));
    EXPECT_EQ(label(0), frozen);
    EXPECT_TRUE(covered(0));

    reach->reachable = true;
    frames(framesOf(1.5f));
    EXPECT_EQ(app.time().timeScale, 1.0f);
    EXPECT_NE(label(0), frozen);
}

TEST_F(AdCoolDowns, ARestartKeepsTheCoverAndCountsFromTheGrantTime) {
    setTime(kNoon);
    ASSERT_TRUE(ready());
    watch(0);  // slot 0 cools down for 10 minutes
    relaunch();
    EXPECT_EQ(records(0), 1);
    EXPECT_TRUE(covered(0));
    // The count comes from the stored grant time, so the restart costs nothing: 10 minutes less 4
    // leaves 06:00.
    setTime(kNoon + 4min);
    frames(1);
    EXPECT_TRUE(covered(0));
    EXPECT_EQ(label(0), "06:00");
}

TEST_F(AdCoolDowns, AGrantTimeThatDoesNotReadBackEndsItsCoolDown) {
    // This text is no date, so no age can be worked out; the record is dropped instead of holding
    // the slot and its buff.
    db->ad_Time.push_back(std::make_shared<AdInfo>(1, "yesterday-ish"));
    setTime(kNoon);
    frames(2);
    EXPECT_EQ(records(1), 0);
    EXPECT_EQ(status->buff_AttackSpeed, 0);
}

}  // namespace
