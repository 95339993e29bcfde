/*
 * Tests the daily reward from claim to restart. The saved state is two numbers: dailyReward_Day is
 * the index of the next row to pay, and dailyReward_Check is 1 once today's reward is taken. A
 * claim pays the row, moves the index on, sets the check and saves; DailyReset clears the check
 * and sends a finished index back to 0. The tests drive these steps through claim, nextDay and
 * restart, and compare cash, marks, badge, button and the logged earning.
 */
#include "game/progression/daily_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/progression/daily_reward_list.h"
#include "tests/game/progression/reward_fixture.h"

namespace {

using reward_test::RewardScene;

class DailyReward : public RewardScene {
protected:
    Daily_RewardList* row(int id) const {
        // Searches by id among the children of content and skips any child without a
        // Daily_RewardList; null means that no row has this id.
        for (std::size_t i = 0; i < daily->content->childCount(); ++i)
            if (auto* r = daily->content->child(i)->get<Daily_RewardList>(); r && r->db.id == id) return r;
        return nullptr;
    }
    // The fourth child of a row is its claimed mark. The id has to belong to a row in content.
    bool marked(int id) const { return row(id)->gameObject().child(3)->activeSelf(); }
    std::vector<int> markedIds() const {
        std::vector<int> ids;
        for (const DailyTable& t : daily->dailyDB)
            if (marked(t.id)) ids.push_back(t.id);
        return ids;
    }
    bool badge() const { return daily->red->activeSelf(); }
    bool claimButton() const { return daily->rewardButton->activeSelf(); }
    // A new network-time date: the clock resets the day and saves.
    void nextDay() {
        // The reset needs the number of rows to tell a finished table from one in progress: with 7
        // rows, index 7 goes back to 0 and index 1 stays.
        db->DailyReset(int(daily->dailyDB.size()));
        db->Save();
        frames(1);
    }
    void claim() {
        // Calls the claim directly, without the button, so a test can also try it when the button
        // is hidden. The frame lets the window update before it is read.
        daily->Reward();
        frames(1);
    }
    int quantityOfDay(int id) const {
        // Looks for the id rather than using it as a position, so the answer holds even if the
        // table is in another order.
        for (const DailyTable& t : daily->dailyDB)
            if (t.id == id) return t.quantity;
        ADD_FAILURE() << "no day " << id;
        return 0;
    }
};

TEST_F(DailyReward, ShipsSevenDaysAndShowsThemNumberedFromOne) {
    frames(1);  // the rows start a frame after the window
    ASSERT_EQ(daily->dailyDB.size(), 7u);
    ASSERT_EQ(daily->content->childCount(), 7u);
    for (int id = 0; id < 7; ++id) {
        ASSERT_NE(row(id), nullptr) << id;
        eng::GameObject& cell = row(id)->gameObject();
        EXPECT_EQ(cell.child(0)->get<eng::Label>()->text(), std::to_string(id + 1));
        EXPECT_EQ(cell.child(2)->get<eng::Label>()->text(), std::to_string(quantityOfDay(id)));
    }
}

TEST_F(DailyReward, ANewGameOpensTheWindowAndTheFirstClaimPaysDayOne) {
    EXPECT_TRUE(daily->isOpen());
    EXPECT_TRUE(badge());
    EXPECT_TRUE(claimButton());
    EXPECT_EQ(daily->rewardButton->getInChildren<eng::Label>()->text(), std::to_string(quantityOfDay(0)));
    EXPECT_TRUE(markedIds().empty());

    // Events may already have been logged during the start, so the test counts from here and
    // expects one more.
    const std::size_t earns = earnCount();
    claim();
    EXPECT_EQ(db->cash, quantityOfDay(0));
    EXPECT_EQ(db->dailyReward_Day, 1);
    EXPECT_EQ(db->dailyReward_Check, 1);
    EXPECT_EQ(markedIds(), std::vector<int>{0});
    EXPECT_FALSE(badge());
    EXPECT_FALSE(claimButton());
    ASSERT_EQ(earnCount(), earns + 1);
    // A new game has no cash, so the balance before is 0 and the balance after equals the amount.
    EXPECT_EQ(std::tuple(lastEarn().currency, lastEarn().before, lastEarn().after, lastEarn().amount, lastEarn().place),
              std::tuple(std::string("cash"), 0, quantityOfDay(0), quantityOfDay(0), std::string("daily")));
    EXPECT_EQ(shortNotice(), message("success_Reward"));

    // A second claim the same day pays nothing.
    EXPECT_FALSE(saves([&] { claim(); }));
    EXPECT_EQ(db->cash, quantityOfDay(0));
    EXPECT_EQ(db->dailyReward_Day, 1);
}

TEST_F(DailyReward, ARestartAfterTheClaimKeepsItAndDoesNotReopenTheWindow) {
    claim();
    daily->Close();
    // The test does not save by itself, so what survives the restart was saved by the claim.
    restart();
    EXPECT_FALSE(daily->isOpen());
    EXPECT_EQ(db->dailyReward_Day, 1);
    EXPECT_EQ(db->dailyReward_Check, 1);
    EXPECT_EQ(db->cash, quantityOfDay(0));
    EXPECT_EQ(markedIds(), std::vector<int>{0});
    EXPECT_FALSE(badge());
}

TEST_F(DailyReward, MissedDaysSkipNoRow) {
    claim();
    // Three dates pass, but the index moves with claims and not with dates. It stands at 1 after
    // the first claim, so the next one pays row 1 and leaves it at 2.
    nextDay();
    nextDay();
    nextDay();  // two days without a claim in between
    const int before = db->cash;
    claim();
    EXPECT_EQ(db->cash - before, quantityOfDay(1));
    EXPECT_EQ(db->dailyReward_Day, 2);
    EXPECT_EQ(markedIds(), (std::vector<int>{0, 1}));
}

TEST_F(DailyReward, SevenClaimsMarkEveryDayAndTheNextDateStartsOver) {
    int paid = 0;
    for (int day = 0; day < 7; ++day) {
        // Day 0 needs no reset, because a new game starts with a reward due.
        if (day > 0) nextDay();
        claim();
        paid += quantityOfDay(day);
        EXPECT_EQ(db->cash, paid) << day;
    }
    // The index is now one past the last row. It stays there, with all marks on, until the next
    // date sends it back to 0.
    EXPECT_EQ(db->dailyReward_Day, 7);
    EXPECT_EQ(markedIds().size(), 7u);

    nextDay();
    EXPECT_EQ(db->dailyReward_Day, 0);
    EXPECT_EQ(db->dailyReward_Check, 0);
    EXPECT_TRUE(markedIds().empty());
    claim();
    EXPECT_EQ(db->cash, paid + quantityOfDay(0));
}

TEST_F(DailyReward, AResetWhileRunningBringsBackTheBadgeAndButtonButNotTheWindow) {
    claim();
    daily->Close();
    frames(1);
    ASSERT_FALSE(badge());
    nextDay();
    EXPECT_TRUE(badge());
    EXPECT_TRUE(claimButton());
    EXPECT_FALSE(daily->isOpen());
    restart();  // the next start opens it
    EXPECT_TRUE(daily->isOpen());
}

TEST_F(DailyReward, ClaimStaysWithinTheCashLimit) {
    // A round amount puts the edge in plain numbers: 99500 + 500 is 100000 and is refused, while
    // 99499 + 500 is 99999 and just fits.
    daily->dailyDB[0].quantity = 500;
    struct Case {
        int cash;
        bool paid;
    };
    // The refused case has to come first. It leaves the day and the check at 0, so the same row is
    // still due for the paid case; the other way round, the second claim would count as already
    // taken.
    for (const Case c : {Case{99500, false}, Case{99499, true}}) {
        SCOPED_TRACE(c.cash);
        setCash(c.cash);
        const std::size_t earns = earnCount();
        const bool saved = saves([&] { claim(); });
        if (c.paid) {
            EXPECT_EQ(db->cash, 99999);
            EXPECT_EQ(db->dailyReward_Day, 1);
            EXPECT_EQ(db->dailyReward_Check, 1);
            EXPECT_TRUE(saved);
            EXPECT_EQ(earnCount(), earns + 1);
        } else {
            EXPECT_EQ(popupText(), message("max_Cash"));
            EXPECT_EQ(db->cash, 99500);
            EXPECT_EQ(db->dailyReward_Day, 0);
            EXPECT_EQ(db->dailyReward_Check, 0);
            EXPECT_FALSE(saved);
            EXPECT_EQ(earnCount(), earns);
            EXPECT_TRUE(claimButton());
            sm->message->Close();
        }
    }
}

// An update may ship fewer days than a saved index has reached.
TEST_F(DailyReward, AnIndexPastAShrunkTableStartsOverAtTheFirstRow) {
    // Index 5 lies outside a table of three rows. Both the button label and the claim fall back to
    // row 0, and the index then becomes 1, not 6.
    db->dailyReward_Day = 5;
    daily->dailyDB.resize(3);
    frames(1);
    EXPECT_EQ(daily->rewardButton->getInChildren<eng::Label>()->text(), std::to_string(quantityOfDay(0)));
    claim();
    EXPECT_EQ(db->cash, quantityOfDay(0));
    EXPECT_EQ(db->dailyReward_Day, 1);
    EXPECT_EQ(db->dailyReward_Check, 1);
}

TEST_F(DailyReward, WithoutRowsTheClaimDoesNothing) {
    daily->dailyDB.clear();
    // An empty table is a silent case: no payment, no save, no popup and no notice.
    const std::size_t earns = earnCount();
    EXPECT_FALSE(saves([&] { claim(); }));
    EXPECT_EQ(db->cash, 0);
    EXPECT_EQ(db->dailyReward_Check, 0);
    EXPECT_EQ(popupText(), "");
    EXPECT_EQ(shortNotice(), "");
    EXPECT_EQ(earnCount(), earns);
    // With no rows the reset keeps the index for a later table.
    db->dailyReward_Day = 4;
    db->DailyReset(0);
    EXPECT_EQ(db->dailyReward_Day, 4);
}

TEST_F(DailyReward, ASavedIndexBeyondTheRowsIsKeptAndMarksEveryDay) {
    // Index 12 is past all seven rows, so every row counts as claimed. The check of 1 means
    // today's reward is taken, which keeps the window closed at the restart.
    db->dailyReward_Day = 12;
    db->dailyReward_Check = 1;
    db->Save();
    restart();
    frames(2);
    EXPECT_EQ(markedIds().size(), 7u);
    EXPECT_FALSE(daily->isOpen());
    // Saving again after the scene has run would expose an index that had been cut down to the
    // table size on the way.
    db->Save();
    restart();  // kept on record: a later table may have those days
    EXPECT_EQ(db->dailyReward_Day, 12);
}

TEST_F(DailyReward, TheCloseButtonHidesTheWindowWhoseObjectStaysActive) {
    eng::GameObject& window = daily->gameObject();
    eng::GameObject* cross = window.findChild("Window")->findChild("Close");
    ASSERT_NE(cross, nullptr);
    cross->get<eng::Button>()->click();
    EXPECT_FALSE(daily->isOpen());
    // Closing must not deactivate the object itself: the badge and the button still have to follow
    // a reset that comes while the window is closed.
    EXPECT_TRUE(window.activeInHierarchy());
}

}  // namespace
