/*
 * Buys inventory slots and stack levels through their two dialogs and checks everything a purchase
 * touches: cash, level, grid, labels, the saved record and the analytics event. Most tests set
 * cash and level directly in the database and then call the dialog's buy method, while the last
 * one goes through pointer input. Purchases change the data and the grid immediately, but label
 * texts need a frame before they are read.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "game/items/inventory.h"
#include "game/items/inventory_slot.h"
#include "game/items/inventory_stack.h"
#include "game/items/slot.h"
#include "tests/support/signed_in.h"
#include "game/ui/message.h"
#include "tests/game/items/item_windows_fixture.h"

namespace {

using items_test::ItemWindows;

class InventoryUpgrade : public ItemWindows {
protected:
    InventorySlot* slotDialog = nullptr;
    InventoryStack* stackDialog = nullptr;
    void start() {
        ItemWindows::start();
        slotDialog = root("InventorySlot").get<InventorySlot>();
        stackDialog = root("InventoryStack").get<InventoryStack>();
        ASSERT_NE(slotDialog, nullptr);
        ASSERT_NE(stackDialog, nullptr);
        tabBar().TabClick(1);
    }
    std::size_t gridViews() const { return sm->inventory->content->childCount(); }
};

TEST(InventoryUpgradePrice, RisesByTenPerLevel) {
    struct Case {
        int level, price;
    };
    // The argument is the level held before the purchase, so the price is 10 * (level + 1): level
    // 0 pays 10 and level 19 pays 200.
    for (const Case c : {Case{0, 10}, Case{1, 20}, Case{19, 200}}) {
        EXPECT_EQ(InventorySlot::Price(c.level), c.price);
        EXPECT_EQ(InventoryStack::Price(c.level), c.price);
    }
    // Levels 0 to 19 are the twenty purchases up to the top: 10 + 20 + ... + 200 = 2100.
    int all = 0;
    for (int k = 0; k < 20; ++k) all += InventorySlot::Price(k);
    EXPECT_EQ(all, 2100);
}

TEST_F(InventoryUpgrade, SlotBoughtWithExactCashGrowsTheGrid) {
    start();
    setInventory({});
    // Exactly the price of the first level, so the cash check must accept equality and leave 0.
    db->cash = 10;
    db->slot = 0;
    slotDialog->Open();
    frames(1);
    ASSERT_TRUE(slotDialog->gameObject().activeSelf());
    EXPECT_EQ(slotDialog->priceText->text(), "10");
    EXPECT_EQ(slotDialog->plusText->text(), "+1");
    ASSERT_EQ(gridViews(), 15u);

    slotDialog->SlotBuy();
    EXPECT_FALSE(slotDialog->gameObject().activeSelf());
    EXPECT_EQ(db->cash, 0);
    EXPECT_EQ(db->slot, 1);
    // Read before any frame: the purchase itself adds the view, while the "Slots 0 / 16" label
    // below has to wait for one.
    EXPECT_EQ(gridViews(), 16u);
    EXPECT_EQ(sm->inventory->content->child(15)->getInChildren<Slot>(true)->slotNum, Slot::kInventory);
    frames(1);
    EXPECT_EQ(sm->inventory->slotText->text(), "Slots 0 / 16");
    EXPECT_EQ(popupText(), "");
    const auto spends = analytics->named("spend_virtual_currency");
    // Stops the test here if no event was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(spends.empty());
    EXPECT_EQ(
        test_support::ownParams(spends.back()),
        R"(spend_virtual_currency virtual_currency_name="cash" before=10 after=0 value=10 item_name="slot" where="inventory")");
}

TEST_F(InventoryUpgrade, LastStackLevelThenTheDialogRefusesToOpen) {
    start();
    db->cash = 500;
    // One below the top. The price is 10 * 20 = 200, which leaves 300 of the 500 cash, and the
    // limit becomes 100 + 20 * 20 = 500.
    db->stack = 19;
    stackDialog->Open();
    frames(1);
    EXPECT_EQ(stackDialog->priceText->text(), "200");
    EXPECT_EQ(stackDialog->plusText->text(), "+20");
    stackDialog->StackBuy();
    EXPECT_EQ(db->stack, 20);
    EXPECT_EQ(db->cash, 300);
    EXPECT_EQ(item->StackLimit(), 500);
    EXPECT_EQ(gridViews(), 15u) << "a stack level adds no slot";
    EXPECT_EQ(
        test_support::ownParams(analytics->named("spend_virtual_currency").back()),
        R"(spend_virtual_currency virtual_currency_name="cash" before=500 after=300 value=200 item_name="stack" where="inventory")");

    // At level 20 the opening itself is refused, with a pop-up in place of the dialog, although
    // the 300 cash left would cover another 200.
    stackDialog->Open();
    EXPECT_FALSE(stackDialog->gameObject().activeSelf());
    EXPECT_EQ(popupText(), messageText("max_Buy"));
}

// Refusals leave level, cash, grid and saved record alone.
TEST_F(InventoryUpgrade, RefusalsChangeNothing) {
    start();
    struct Case {
        const char* what;
        bool slotKind;
        int level, cash;
        const char* message;
    };
    // Level 0 costs 10 and level 5 costs 60, so 9 and 59 each miss by one. At the top level cash
    // is plentiful, which leaves the level as the only ground for refusal.
    const Case cases[] = {
        {"slot, one cash short", true, 0, 9, "notEnough_Cash"},
        {"stack, one cash short", false, 5, 59, "notEnough_Cash"},
        {"slot at the top level", true, 20, 99999, "max_Buy"},
        {"stack at the top level", false, 20, 99999, "max_Buy"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's pop-up, whose text could otherwise pass for this case's
        // message.
        sm->message->Close();
        (c.slotKind ? db->slot : db->stack) = c.level;
        db->cash = c.cash;
        frames(1);  // the grid follows the level first
        // Brings the stored record up to this case's level and cash, so that the comparison below
        // sees only what the refused purchase writes.
        db->Save();
        const std::string before = stored();
        const std::size_t views = gridViews();
        // Events pile up over the cases, so the count is compared with its value just before the
        // call and not with zero.
        const std::size_t spends = analytics->named("spend_virtual_currency").size();
        // Straight to the confirm: even a call that skips the dialog's opening check is refused.
        if (c.slotKind) slotDialog->SlotBuy();
        else stackDialog->StackBuy();
        EXPECT_EQ(c.slotKind ? db->slot : db->stack, c.level) << c.what;
        EXPECT_EQ(db->cash, c.cash) << c.what;
        EXPECT_EQ(gridViews(), views) << c.what;
        EXPECT_EQ(stored(), before) << c.what;
        EXPECT_EQ(analytics->named("spend_virtual_currency").size(), spends) << c.what;
        EXPECT_EQ(popupText(), messageText(c.message)) << c.what;
        // Both levels go back to 0 so that a top level from one case does not carry over into the
        // next.
        db->slot = 0;
        db->stack = 0;
    }
}

// Through the real scene: the "+" after the slot label opens the dialog, its confirm buys.
TEST_F(InventoryUpgrade, PlusButtonOpensTheDialogAndConfirmBuys) {
    start();
    eng::Input& input = app.service<eng::Input>();
    // Press and release fall into separate app steps, so the scene handles the press before the
    // release arrives.
    auto tap = [&](eng::Vec2 p) {
        input.pointerDown(p);
        app.step();
        input.beginFrame();
        input.pointerUp(p);
        app.step();
        input.beginFrame();
    };
    db->cash = 25;
    frames(1);
    // Screen positions follow the scene's layout: moving the button or the dialog means changing
    // these points too.
    tap({250, 806});
    ASSERT_TRUE(slotDialog->gameObject().activeSelf());
    tap({245, 1031});  // confirm
    EXPECT_FALSE(slotDialog->gameObject().activeSelf());
    EXPECT_EQ(db->slot, 1);
    EXPECT_EQ(db->cash, 15);
}

}  // namespace
