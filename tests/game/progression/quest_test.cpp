/*
 * Runs the quest window inside the loaded interface scene and follows one path: QuestProcess
 * counts an event into an entry of db->questInfo, the next frame redraws the rows and the badge
 * from those entries, and Reward on a row pays a full entry once. The entries are the shared
 * state, so tests also write them directly to set up a case. Anything drawn has to be read after
 * frames(1), while the entries themselves change at once.
 */
#include "game/progression/quest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/data/localized_terms.h"
#include "game/progression/quest_list_row.h"
#include "tests/support/signed_in.h"
#include "tests/game/items/item_panel_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

constexpr int kStageQuest = 4;

// The real interface scene with the shipped quest rows; a test narrows a row's numbers where it
// needs known ones.
class QuestScene : public itemwin_test::ItemPanelScene {
protected:
    Quest* quest = nullptr;

    void SetUp() override {
        ItemPanelScene::SetUp();
        quest = Quest::Instance();
        ASSERT_NE(quest, nullptr);
        // The rows start a frame after the window, so row() and setQuest work on started rows from
        // here on.
        frames(1);
    }
    // Looks a row up by its quest id and skips children that carry no QuestListRow. The result is
    // null for an unknown id, and the tests use it unchecked, so they must pass shipped ids.
    QuestListRow* row(int id) const {
        for (std::size_t i = 0; i < quest->content->childCount(); ++i)
            if (auto* r = quest->content->child(i)->get<QuestListRow>(); r && r->db.id == id) return r;
        return nullptr;
    }
    // Gives the quest the requirement and reward, in the table copy and in its window row alike.
    void setQuest(int id, int require, int quantity) {
        // The row holds its own QuestTable, so changing questDB alone would leave the window on
        // the shipped numbers.
        for (QuestTable& t : quest->questDB)
            if (t.id == id) t = QuestTable(id, require, quantity);
        if (QuestListRow* r = row(id)) {
            r->db = QuestTable(id, require, quantity);
            r->slider->setRange(0, float(require));  // the row sets its range once, at its start
        }
    }
    // Null until the quest has an entry. The pointer leads to the live entry, so setting clear or
    // count through it changes what the game sees.
    std::shared_ptr<QuestInfo> entry(int id) const { return Quest::FindInfo(*db, id); }
    void setCash(int n) { db->Cash_Equal(n); }
    bool badge() const { return quest->red->activeSelf(); }
};

TEST_F(QuestScene, ShippedRowsAreDenseFromZeroAndTheWindowShowsThemInIdOrder) {
    ASSERT_GE(quest->questDB.size(), 6u);
    ASSERT_EQ(quest->content->childCount(), quest->questDB.size());
    // With as many lookups as table rows, finding each id from 0 to size - 1 proves that there is
    // no gap and no duplicate.
    for (std::size_t a = 0; a < quest->questDB.size(); ++a) {
        const QuestTable* t = quest->FindTable(int(a));
        ASSERT_NE(t, nullptr) << a;
        EXPECT_GE(t->require, 1);
        EXPECT_EQ(quest->content->child(a)->get<QuestListRow>()->db.id, int(a));
    }
    EXPECT_EQ(row(3)->title->text(), TranslateTerm("Quest/quest_3"));
    EXPECT_EQ(row(3)->rewardButton->child(2)->getInChildren<eng::Label>()->text(),
              std::to_string(quest->FindTable(3)->quantity));
}

TEST_F(QuestScene, EventsCountUpToTheRequirementAndSaveOnlyWhenTheyCount) {
    setQuest(kStageQuest, 3, 50);
    ASSERT_TRUE(db->questInfo.empty());
    struct Step {
        int count;
        bool saved;
    };
    // With a requirement of 3, the first three events count and save. The fourth and fifth leave
    // the count at 3 and must not write a save.
    const Step steps[] = {{1, true}, {2, true}, {3, true}, {3, false}, {3, false}};
    for (const Step& s : steps) {
        EXPECT_EQ(saves([&] { quest->QuestProcess(kStageQuest); }), s.saved) << s.count;
        ASSERT_NE(entry(kStageQuest), nullptr);
        EXPECT_EQ(entry(kStageQuest)->count, s.count);
        // Reaching 3 of 3 makes the quest claimable but does not set clear; that belongs to the
        // claim.
        EXPECT_FALSE(entry(kStageQuest)->clear);
    }
    EXPECT_EQ(db->questInfo.size(), 1u);

    // The count is put back to 1 of 3 so that the claimed flag, not a full count, is what stops
    // the event.
    entry(kStageQuest)->clear = true;
    entry(kStageQuest)->count = 1;
    EXPECT_FALSE(saves([&] { quest->QuestProcess(kStageQuest); }));
    EXPECT_EQ(entry(kStageQuest)->count, 1);
}

TEST_F(QuestScene, EntriesKeepTheOrderInWhichTheyWereFirstCounted) {
    // This runs on the shipped requirements: quest 3 has to need at least 2, or its second event
    // would not count. That event goes to the existing entry and does not move it behind quest 1.
    quest->QuestProcess(3);
    quest->QuestProcess(1);
    quest->QuestProcess(3);
    ASSERT_EQ(db->questInfo.size(), 2u);
    EXPECT_EQ(db->questInfo[0]->id, 3);
    EXPECT_EQ(db->questInfo[0]->count, 2);
    EXPECT_EQ(db->questInfo[1]->id, 1);
}

TEST_F(QuestScene, BadgeFollowsTheFirstClaimableEntryWhereverItIs) {
    setQuest(1, 1, 10);
    setQuest(2, 3, 10);
    frames(1);
    EXPECT_FALSE(badge());  // no entries at all

    // Quest 1 is full at 1 of 1 but claimed, and quest 2 stands at 2 of 3, so neither may light
    // the badge.
    db->questInfo.push_back(std::make_shared<QuestInfo>(1, 1, true));
    db->questInfo.push_back(std::make_shared<QuestInfo>(2, 2, false));
    frames(1);
    EXPECT_FALSE(badge());  // one claimed, one still counting

    // Brings quest 2 to 3 of 3. The claimed entry still comes first, so a search that stopped
    // there would miss this one.
    quest->QuestProcess(2);
    frames(1);
    EXPECT_TRUE(badge());  // claimable behind a claimed entry

    db->questInfo.clear();  // as after the daily reset
    frames(1);
    EXPECT_FALSE(badge());
    EXPECT_EQ(row(2)->slider->gameObject().getInChildren<eng::Label>()->text(), "0/3");
}

TEST_F(QuestScene, RowShowsProgressGreysTheButtonUntilClaimableAndMarksClaimed) {
    setQuest(kStageQuest, 3, 50);
    QuestListRow* r = row(kStageQuest);
    // Reads the colour afresh at each call, because a frame may have changed it.
    auto face = [&] { return r->rewardButton->get<eng::Image>()->color(); };
    const eng::Color grey = eng::Color::fromBytes(125, 125, 125, 255);
    frames(1);
    EXPECT_EQ(face(), grey);
    EXPECT_FALSE(r->clearMark->activeSelf());

    quest->QuestProcess(kStageQuest);
    quest->QuestProcess(kStageQuest);
    frames(1);
    EXPECT_EQ(r->slider->gameObject().getInChildren<eng::Label>()->text(), "2/3");
    EXPECT_EQ(face(), grey);

    quest->QuestProcess(kStageQuest);
    frames(1);
    EXPECT_EQ(r->slider->gameObject().getInChildren<eng::Label>()->text(), "3/3");
    EXPECT_EQ(face(), eng::Color::white());

    // A claimed row turns the same grey as an unfinished one, so clearMark is what tells the two
    // apart.
    entry(kStageQuest)->clear = true;
    frames(1);
    EXPECT_EQ(face(), grey);
    EXPECT_TRUE(r->clearMark->activeSelf());
}

TEST_F(QuestScene, ClaimPaysOnceWithinTheCashLimit) {
    struct Case {
        int cash;
        bool paid;
    };
    // The reward is 50 and the limit 99999: 99950 + 50 = 100000 is refused, 99949 + 50 = 99999 is
    // just allowed. The paid case comes last because it ends in load(), and the quest pointer is
    // fetched only in SetUp.
    for (const Case c : {Case{99950, false}, Case{99949, true}}) {
        SCOPED_TRACE(c.cash);
        // Drops the entries of the previous case, so quest 4 can count again and quest 0 starts
        // without an entry.
        db->questInfo.clear();
        setQuest(kStageQuest, 1, 50);
        setQuest(0, 3, 10);
        quest->QuestProcess(kStageQuest);
        setCash(c.cash);
        // The recorded events pile up over both cases, so the check compares against the number
        // before the claim.
        const std::size_t earns = analytics->named("earn_virtual_currency").size();
        row(kStageQuest)->Reward();
        frames(1);
        if (c.paid) {
            EXPECT_EQ(db->cash, 99999);
            EXPECT_TRUE(entry(kStageQuest)->clear);
            ASSERT_NE(entry(0), nullptr);  // a claim counts for the claiming quest
            EXPECT_EQ(entry(0)->count, 1);
            const auto earned = analytics->named("earn_virtual_currency");
            ASSERT_EQ(earned.size(), earns + 1);
            EXPECT_EQ(
                test_support::ownParams(earned.back()),
                R"(earn_virtual_currency virtual_currency_name="cash" before=99949 after=99999 value=50 where="quest")");
            EXPECT_EQ(shortNotice(), message("success_Reward"));
            // Reads the store back, which shows that the claim was saved and not merely set in
            // memory. The entry is then looked up through Database::Instance().
            load();  // the claim is on record
            EXPECT_TRUE(Quest::FindInfo(*Database::Instance(), kStageQuest)->clear);
        } else {
            EXPECT_EQ(popupText(), message("max_Cash"));
            EXPECT_EQ(db->cash, 99950);
            EXPECT_FALSE(entry(kStageQuest)->clear);
            EXPECT_EQ(entry(0), nullptr);
            EXPECT_EQ(analytics->named("earn_virtual_currency").size(), earns);
        }
    }
}

TEST_F(QuestScene, UnfinishedOrClaimedQuestsPayNothingAndQuestZeroDoesNotCountItself) {
    setQuest(kStageQuest, 3, 50);
    setQuest(0, 1, 20);
    setCash(100);
    row(kStageQuest)->Reward();  // no entry
    quest->QuestProcess(kStageQuest);
    row(kStageQuest)->Reward();  // 1 of 3
    EXPECT_EQ(db->cash, 100);
    EXPECT_FALSE(entry(kStageQuest)->clear);

    quest->QuestProcess(0);
    // Pays 20 on top of 100. The second claim below must leave the 120 as it is.
    row(0)->Reward();
    EXPECT_EQ(db->cash, 120);
    EXPECT_EQ(entry(0)->count, 1);
    EXPECT_TRUE(entry(0)->clear);
    row(0)->Reward();  // already claimed
    EXPECT_EQ(db->cash, 120);
}

TEST_F(QuestScene, ButtonOpensTheWindowWhoseObjectStaysActiveWhenClosed) {
    EXPECT_FALSE(quest->isOpen());
    quest->Open();
    EXPECT_TRUE(quest->isOpen());
    quest->Close();
    EXPECT_FALSE(quest->isOpen());
    // Closing hides the window without deactivating its own object, so isOpen() and the active
    // flag are separate things.
    EXPECT_TRUE(quest->gameObject().activeInHierarchy());
}

class QuestPicture : public QuestScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override { ASSERT_TRUE(pictures.install(app)); }
};

TEST_F(QuestPicture, QuestWindowRendersToPng) {
    ASSERT_NE(pictures.renderer(), nullptr);
    // Quest 2 gets no entry, so the picture also holds a row without progress, beside counting,
    // claimable and claimed ones.
    db->questInfo.push_back(std::make_shared<QuestInfo>(0, 1, false));
    db->questInfo.push_back(std::make_shared<QuestInfo>(1, 1, false));  // claimable: badge on
    db->questInfo.push_back(std::make_shared<QuestInfo>(3, 1, true));
    db->questInfo.push_back(std::make_shared<QuestInfo>(4, 7, false));
    frames(2);
    // Taken while the window is closed, to show the button with its badge.
    EXPECT_TRUE(pictures.shoot("quest_button.png"));
    quest->Open();
    frames(2);
    EXPECT_TRUE(pictures.shoot("quest_window.png"));
}

}  // namespace
