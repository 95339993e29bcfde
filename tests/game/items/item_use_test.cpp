/*
 * Checks using and discarding items, first as plain calculations on a player state and then
 * through the pop-ups opened from the item panel. The calculation splits in two: FitsCaps()
 * decides for the whole item and count, and Apply() then adds the columns to the stats. The pop-up
 * tests set a count on the keypad, call Use() or Delete(), and look at the inventory, the stats,
 * the notice, the stored record and whether the windows are still open. A refused action has to
 * leave the inventory, stats and stored record as they were.
 */
#include "game/items/item_use.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/data/save_data.h"
#include "game/items/item_delete.h"
#include "game/items/slot.h"
#include "game/ui/keypad_slider.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/items/item_panel_fixture.h"
#include "tests/support/case_names.h"

namespace {

using itemwin_test::ItemPanelScene;

constexpr int kPack = 2000000;        // attack 10, defense 2, hitRate 10, hpMax 20, mpMax 10
constexpr int kGuardTonic = 2000200;  // defense 2
constexpr int kSlimeGel = 3000000;

// ---- Caps ---------------------------------------------------------------------------------------

struct CapCase {
    const char* name;
    // The stat and the column are separate pointers to members because their names can differ: the
    // exp column raises stat_ExpRate.
    int PlayerState::*stat;
    int base;
    int ItemTable::*column;
    int value;
    int n;
    bool fits;
    int after;  // the stat after applying, when it fits
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }
// Reaching a cap exactly is allowed: 990 + 5 x 2 = 1000 fits, while 990 + 5 x 3 = 1005 doesn't,
// and 25 + 6 = 31 passes the dodge cap of 30. Zero units fit even when the stat already stands at
// its cap. For rows with fits false the last number is a filler that isn't read.
const CapCase kCaps[] = {
    {"HpMaxReachesItsCap", &PlayerState::stat_HpMax, 990, &ItemTable::hpMax, 5, 2, true, 1000},
    {"HpMaxPastItsCap", &PlayerState::stat_HpMax, 990, &ItemTable::hpMax, 5, 3, false, 0},
    {"CritRateHundredFromZero", &PlayerState::stat_CritRate, 0, &ItemTable::critRate, 1, 100, true, 100},
    {"CritRateOneMoreAtTheCap", &PlayerState::stat_CritRate, 100, &ItemTable::critRate, 1, 1, false, 0},
    {"AvoidCapIsThirty", &PlayerState::stat_Avoid, 25, &ItemTable::avoid, 6, 1, false, 0},
    {"ExpRaisesExpRate", &PlayerState::stat_ExpRate, 100, &ItemTable::exp, 50, 4, true, 300},
    {"ZeroUnitsAlwaysFit", &PlayerState::stat_HpMax, 1000, &ItemTable::hpMax, 5, 0, true, 1000},
    // A count times a column that would pass 32 bits must not wrap round to a small sum.
    {"HugeProductIsRefused", &PlayerState::stat_Attack, 0, &ItemTable::attack, 100000, 100000, false, 0},
};
class StatCaps : public ::testing::TestWithParam<CapCase> {};
TEST_P(StatCaps, RefuseOnlySumsAboveTheCap) {
    const CapCase& c = GetParam();
    PlayerState state;
    state.*c.stat = c.base;
    ItemTable row = data_test::itemRow(2000999);
    row.*c.column = c.value;
    EXPECT_EQ(ItemUse::FitsCaps(state, row, c.n), c.fits);
    // Apply() runs only after FitsCaps() has agreed, the order in which the two are meant to be
    // paired here; a refused case ends with the check.
    if (c.fits) {
        ItemUse::Apply(state, row, c.n);
        EXPECT_EQ(state.*c.stat, c.after);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, StatCaps, ::testing::ValuesIn(kCaps), test_support::CaseName());

TEST(StatCapsAll, OneStatPastItsCapRefusesTheWholeItem) {
    PlayerState state;
    state.stat_HpMax = 1000;
    ItemTable row = data_test::itemRow(2000999);
    row.attack = 10;  // would fit
    row.hpMax = 1;    // would not
    // Maximum health would become 1001, so the answer is no for the item as a whole, although 0 +
    // 10 attack alone would be accepted. There is no partial use.
    EXPECT_FALSE(ItemUse::FitsCaps(state, row, 1));
}

TEST(StatCapsAll, PercentageAndRecoveryColumnsAreNeverConsumed) {
    PlayerState state;
    ItemTable row = data_test::itemRow(2000999);
    row.attackPer = 50;
    row.hpRateRecover = 30;
    row.defense = 2;
    ItemUse::Apply(state, row, 3);
    EXPECT_EQ(state.stat_Attack, 0);
    EXPECT_EQ(state.stat_HpMax, 0);
    // Three units of defense 2 make 6. The other two columns are filled as well, to show that they
    // leak neither into the flat attack stat nor into maximum health.
    EXPECT_EQ(state.stat_Defense, 6);
}

// ---- Using through the pop-up ----------------------------------------------------------------------

class UseDialog : public ItemPanelScene {
protected:
    ItemUse* use = nullptr;
    ItemDelete* del = nullptr;
    void SetUp() override {
        ItemPanelScene::SetUp();
        use = sm->itemUse;
        del = sm->itemDelete;
        // Starting from zero makes each expected stat simply the column times the count, for
        // instance 2 packs x 10 attack = 20.
        db->stat_Attack = db->stat_Defense = db->stat_HitRate = db->stat_HpMax = db->stat_MpMax = 0;
    }
    // Opens the panel on an inventory stack and the pop-up from it: the slider starts on the stack.
    template <class Dialog>
    void openOn(int id, int quantity, Dialog& dialog) {
        openPanel(own(id, quantity), Slot::kInventory);
        dialog.Open();
        frames(1);
    }
    bool open(const eng::Component& c) const { return c.gameObject().activeSelf(); }
};

TEST_F(UseDialog, StartsOnTheWholeStackAndConsumesTheTypedCount) {
    openOn(kGuardTonic, 5, *use);
    EXPECT_EQ(use->keypad->count, 5);
    // Typing goes through the input field rather than straight to count, so the frame after it is
    // needed for the keypad to take over the 3. Of 5 tonics 2 remain, and defense rises by 2 x 3 =
    // 6.
    use->keypad->gameObject().getInChildren<eng::InputField>()->setText("3");
    frames(1);
    store->remove(Database::kDataKey);
    use->Use();
    EXPECT_EQ(owned(kGuardTonic), 2);
    EXPECT_EQ(db->stat_Defense, 6);
    EXPECT_FALSE(open(*use));
    EXPECT_EQ(shortNotice(), "Item used.");
    EXPECT_FALSE(storedRecord().empty());
    // Part of a stack used: the panel stays on it with the new quantity.
    frames(1);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->slot->gameObject().child(1)->get<eng::Label>()->text(), "2");
}

TEST_F(UseDialog, UsingTheLastUnitsClosesThePanelInTheNextFrame) {
    openOn(kPack, 2, *use);
    use->Use();
    // owned() gives -1 when there is no entry at all, which tells a removed stack from an entry
    // with quantity 0.
    EXPECT_EQ(owned(kPack), -1);
    EXPECT_EQ(db->stat_Attack, 20);
    EXPECT_EQ(db->stat_HpMax, 40);
    EXPECT_TRUE(panel->isOpen());
    frames(1);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(UseDialog, AStatPastItsCapRefusesWithANoticeAndKeepsEverything) {
    db->stat_HpMax = 990;  // the pack's hpMax 20 would reach 1010
    openOn(kPack, 1, *use);
    store->remove(Database::kDataKey);
    use->Use();
    EXPECT_EQ(owned(kPack), 1);
    EXPECT_EQ(db->stat_HpMax, 990);
    // Attack had room for 10 more, so a value still at 0 proves that nothing was applied before
    // the refusal. The pop-up stays open and nothing is saved.
    EXPECT_EQ(db->stat_Attack, 0);
    EXPECT_TRUE(open(*use));
    EXPECT_EQ(shortNotice(), "That stat is at its limit.");
    EXPECT_TRUE(storedRecord().empty());
}

TEST_F(UseDialog, MoreThanOwnedDoesNothingAndSaysNothing) {
    openOn(kGuardTonic, 2, *use);
    // Written straight into the keypad to get past the range it was opened with. Unlike a passed
    // cap, this refusal shows no notice.
    use->keypad->count = 3;  // the stack shrank under the open pop-up
    use->Use();
    EXPECT_EQ(owned(kGuardTonic), 2);
    EXPECT_EQ(db->stat_Defense, 0);
    EXPECT_TRUE(open(*use));
    EXPECT_EQ(shortNotice(), "");
}

TEST_F(UseDialog, ZeroUnitsStillCountAsAUse) {
    openOn(kGuardTonic, 2, *use);
    // A count of 0 passes both the ownership and the cap check, so the call runs to its end: it
    // saves, shows the notice and closes the pop-up, with stack and stats unchanged.
    use->keypad->count = 0;
    store->remove(Database::kDataKey);
    use->Use();
    EXPECT_EQ(owned(kGuardTonic), 2);
    EXPECT_EQ(db->stat_Defense, 0);
    EXPECT_FALSE(open(*use));
    EXPECT_EQ(shortNotice(), "Item used.");
    EXPECT_FALSE(storedRecord().empty());
}

TEST_F(UseDialog, TheCurrentHealthIsNotTouched) {
    db->stat_Hp = 37;
    db->stat_Mp = 12;
    openOn(kPack, 1, *use);
    use->Use();
    // Raising the maximum by 20 must not heal: the current values are separate fields and keep
    // their 37 and 12.
    EXPECT_EQ(db->stat_HpMax, 20);
    EXPECT_EQ(db->stat_Hp, 37);
    EXPECT_EQ(db->stat_Mp, 12);
}

TEST_F(UseDialog, ThePanelsButtonsOpenTheDialogs) {
    openPanel(own(kPack, 4), Slot::kInventory);
    // Goes through the real button, so this also covers the link from the button to its pop-up.
    // The count of 4 shows that the pop-up took the panel's current stack.
    panel->button_Use->get<eng::Button>()->click();
    frames(1);
    EXPECT_TRUE(open(*use));
    EXPECT_EQ(use->keypad->count, 4);
    use->Close();
    panel->button_Delete->get<eng::Button>()->click();
    frames(1);
    EXPECT_TRUE(open(*del));
    EXPECT_EQ(del->keypad->count, 4);
}

// ---- Discarding ---------------------------------------------------------------------------------

TEST_F(UseDialog, DiscardingPartLeavesTheRestInItsPlace) {
    // One neighbour is added before and one after the gel, which puts it at index 1. Discarding 5
    // of 8 must leave 3 at that same index, so removing the entry and adding it again at the end
    // would fail.
    own(kSlimeGel + 1, 1);
    openOn(kSlimeGel, 8, *del);
    own(kSlimeGel + 4, 1);
    del->keypad->count = 5;
    store->remove(Database::kDataKey);
    del->Delete();
    ASSERT_EQ(item->itemInfo.size(), 3u);
    EXPECT_EQ(item->itemInfo[1]->id, kSlimeGel);
    EXPECT_EQ(item->itemInfo[1]->quantity, 3);
    EXPECT_FALSE(open(*del));
    EXPECT_FALSE(storedRecord().empty());
    EXPECT_EQ(shortNotice(), "");  // a discard is silent
}

TEST_F(UseDialog, DiscardingTheWholeStackRemovesItAndClosesThePanel) {
    openOn(kSlimeGel, 8, *del);
    // The count isn't touched after opening, so the pop-up discards the full stack it started on.
    del->Delete();
    EXPECT_EQ(owned(kSlimeGel), -1);
    frames(1);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(UseDialog, DiscardingMoreThanOwnedChangesNothing) {
    openOn(kSlimeGel, 3, *del);
    del->keypad->count = 4;
    store->remove(Database::kDataKey);
    del->Delete();
    EXPECT_EQ(owned(kSlimeGel), 3);
    EXPECT_TRUE(open(*del));
    // The record was removed before the call, so its absence now shows that a refused discard
    // doesn't save.
    EXPECT_TRUE(storedRecord().empty());
}

}  // namespace
