/*
 * Checks the two potion quick slots: how much a drink restores, when a tap is refused, how long
 * the cool-down lasts and what the slot displays. A drink joins several objects: the slot reads
 * the assigned id from the database and the maximum from Status, takes one unit from the
 * inventory, raises the current value, saves and starts a cool-down routine. Tests that drink
 * repeatedly therefore reset the routine and the cooling flag between rounds, because either would
 * carry over into the next case.
 */
#include "game/items/potion.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/player.h"
#include "game/battle/status.h"
#include "game/items/item_panel.h"
#include "tests/game/items/item_windows_fixture.h"

namespace {

using items_test::ItemWindows;

constexpr int kHpPotion = 2010000;  // hpRateRecover 30 in the shipped table
constexpr int kMpPotion = 2010100;

class QuickSlot : public ItemWindows {
protected:
    Potion* hp = nullptr;
    Potion* mp = nullptr;
    Status* status = nullptr;
    // The base start() has to run first, because root() and the instances below need the loaded
    // scene.
    void start() {
        ItemWindows::start();
        eng::GameObject& layer = root("PotionSlots");
        hp = layer.findChild("Potion_HP")->get<Potion>();
        mp = layer.findChild("Potion_MP")->get<Potion>();
        status = Status::Instance();
        ASSERT_NE(hp, nullptr);
        ASSERT_NE(mp, nullptr);
        ASSERT_NE(status, nullptr);
    }
    // Potion of the shipped table, for expectations that read its recovery.
    const ItemTable& row(int id) { return *item->rowIndex().find(id); }
    // These three helpers rely on the order of a slot's children: 0 is the icon, 1 the cool-down
    // overlay and 2 the count label. Reordering them in the scene breaks the helpers.
    std::string countText(Potion& p) { return p.gameObject().child(2)->get<eng::Label>()->text(); }
    eng::Image& icon(Potion& p) { return *p.gameObject().child(0)->get<eng::Image>(); }
    float overlay(Potion& p) { return p.gameObject().child(1)->get<eng::Image>()->fillAmount(); }
    int owned(int id) {
        const ItemInfo* e = item->Find(id);
        return e ? e->quantity : 0;
    }
};

TEST_F(QuickSlot, HealsAPercentOfTheMaximumAndNeverAboveIt) {
    start();
    ASSERT_EQ(row(kHpPotion).hpRateRecover, 30);
    struct Case {
        int max, now, after;
    };
    // 30% of 250 is 75, so 100 becomes 175, while 240 stops at the maximum of 250. The last case
    // covers rounding: 30% of 333 is 99.9 and the fraction is dropped, giving 99.
    const Case cases[] = {{250, 100, 175}, {250, 240, 250}, {250, 250, 250}, {333, 0, 99}};
    for (const Case& c : cases) {
        setInventory({{kHpPotion, 5}});
        db->potionHP = kHpPotion;
        hp->cooling = false;
        status->stat_HpMax = c.max;
        db->stat_Hp = c.now;
        // Saving just before the snapshot writes the case's setup into the record, so a difference
        // afterwards can only come from the drink. Even at full health the record changes, because
        // the stack goes from 5 to 4.
        db->Save();
        const std::string before = stored();
        hp->PotionUse();
        EXPECT_EQ(db->stat_Hp, c.after) << c.max << " " << c.now;
        EXPECT_EQ(owned(kHpPotion), 4) << "drunk at full health too";
        EXPECT_NE(stored(), before) << "saved at once";
        // Ends the cool-down routine of this round; the cooling flag is cleared separately at the
        // top of the next one.
        hp->stopAllRoutines();
    }
}

TEST_F(QuickSlot, ManaSlotDrinksTheManaPotionOnly) {
    start();
    setInventory({{kHpPotion, 3}, {kMpPotion, 3}});
    db->potionHP = kHpPotion;
    db->potionMP = kMpPotion;
    status->stat_MpMax = 200;
    db->stat_Mp = 10;
    db->stat_Hp = 1;
    mp->PotionUse();
    EXPECT_EQ(db->stat_Mp, 70);  // 30 % of 200
    EXPECT_EQ(db->stat_Hp, 1);
    EXPECT_EQ(owned(kMpPotion), 2);
    EXPECT_EQ(owned(kHpPotion), 3);
}

// Every refusal leaves the inventory, the health and the saved record as they were.
TEST_F(QuickSlot, TapsThatCannotDrinkChangeNothing) {
    start();
    struct Case {
        const char* what;
        int assigned;
        int owned;
        bool cooling, panelOnOther, panelOnSame, dying;
        bool drinks;
    };
    // Each refusal differs from the first row, which drinks, in a single condition. The open panel
    // blocks a drink only while it shows another item; on the same potion the tap goes through.
    const Case cases[] = {
        {"owned and idle", kHpPotion, 2, false, false, false, false, true},
        {"nothing assigned", 0, 2, false, false, false, false, false},
        {"assigned but none owned", kHpPotion, 0, false, false, false, false, false},
        {"cooling down", kHpPotion, 2, true, false, false, false, false},
        {"panel on another item", kHpPotion, 2, false, true, false, false, false},
        {"panel on this potion", kHpPotion, 2, false, false, true, false, true},
        {"character dying", kHpPotion, 2, false, false, false, true, false},
    };
    // One player object serves the whole loop, so that the dying flag can be switched for each
    // case.
    auto& stage = app.scenes().find("UI")->spawn("StagePlayer");
    Player& player = stage.add<Player>();
    (void)player;
    for (const Case& c : cases) {
        // The gel gives the panel another item to stand on. It comes after the potion, so front()
        // is the potion and back() the other item.
        if (c.owned > 0) setInventory({{kHpPotion, c.owned}, {3000000, 1}});
        else setInventory({{3000000, 1}});
        db->potionHP = c.assigned;
        hp->stopAllRoutines();
        // Set after the old routine is stopped, so a leftover cool-down can't interfere with the
        // value this case asks for.
        hp->cooling = c.cooling;
        sm->itemPanel->Close();
        if (c.panelOnOther || c.panelOnSame) {
            sm->itemPanel->itemInfo = c.panelOnOther ? item->itemInfo.back() : item->itemInfo.front();
            sm->itemPanel->Open();
        }
        Player* p = app.find<Player>();
        ASSERT_NE(p, nullptr);
        p->die_Start = c.dying;
        status->stat_HpMax = 100;
        db->stat_Hp = 10;
        db->Save();
        const std::string before = stored();
        hp->PotionUse();
        // A drink restores 30% of 100, taking 10 to 40.
        EXPECT_EQ(db->stat_Hp, c.drinks ? 40 : 10) << c.what;
        EXPECT_EQ(owned(kHpPotion), c.drinks ? c.owned - 1 : c.owned) << c.what;
        EXPECT_EQ(stored() != before, c.drinks) << c.what;
        // Cooling is on afterwards for two reasons: a drink has just started it, or the case began
        // with it and the refused tap left it on.
        EXPECT_EQ(hp->cooling, c.drinks || c.cooling) << c.what;
    }
}

// Game time runs 8 times faster than the frames here: every frame is 1/8 s of game time, still exact.
TEST_F(QuickSlot, CoolDownLastsTheMinuteLessTheBonusOnGameTime) {
    start();
    constexpr float kScale = 8.0f;
    // Turns seconds of game time into frames to step: 60 s at scale 8 needs the frames of 7.5 s.
    const auto gameFrames = [](float seconds) { return framesOf(seconds / kScale); };
    app.setTimeScale(kScale);
    frames(1);
    struct Case {
        int bonus;
        float seconds;
    };
    for (const Case c : {Case{0, 60.0f}, Case{15, 45.0f}}) {
        setInventory({{kHpPotion, 10}});
        db->potionHP = kHpPotion;
        status->stat_PotionTime = c.bonus;
        hp->PotionUse();
        ASSERT_TRUE(hp->cooling);
        // No frame has run since PotionUse(), yet one step of 1/8 s is already counted, so the
        // routine makes its first step inside the call. For 60 s the overlay stands at 1 - 0.125 /
        // 60.
        EXPECT_FLOAT_EQ(overlay(*hp), 1.0f - 0.125f / c.seconds);
        frames(gameFrames(c.seconds / 2));
        EXPECT_NEAR(overlay(*hp), 0.5f, 0.01f);
        hp->PotionUse();
        EXPECT_EQ(owned(kHpPotion), 9) << "a second tap while cooling consumes nothing";

        // Stopped game time stops the cool-down too.
        const float held = overlay(*hp);
        app.setTimeScale(0.0f);
        frames(framesOf(2.0f));
        EXPECT_EQ(overlay(*hp), held);
        app.setTimeScale(kScale);

        // Brackets the end to within a second on either side: for 60 s the slot must still be
        // cooling near 59 s and be free by about 61 s. The paused frames in between don't count.
        frames(gameFrames(c.seconds / 2 - 1.0f));
        EXPECT_TRUE(hp->cooling) << c.bonus;
        frames(gameFrames(2.0f));
        EXPECT_FALSE(hp->cooling) << c.bonus;
        EXPECT_EQ(overlay(*hp), 0.0f);
        hp->PotionUse();
        EXPECT_EQ(owned(kHpPotion), 8) << "usable again";
        hp->stopAllRoutines();
        hp->cooling = false;
    }
}

TEST_F(QuickSlot, BonusOfAMinuteOrMoreLeavesNoCoolDown) {
    start();
    setInventory({{kHpPotion, 10}});
    db->potionHP = kHpPotion;
    // A bonus of 60 leaves 0 s and one of 75 would leave -15 s; both must mean no cool-down. The
    // second drink also works without any reset, so two of the ten are gone.
    for (int bonus : {60, 75}) {
        status->stat_PotionTime = bonus;
        hp->PotionUse();
        EXPECT_FALSE(hp->cooling) << bonus;
    }
    EXPECT_EQ(owned(kHpPotion), 8);
}

TEST_F(QuickSlot, ShowsTheAssignedPotionAndKeepsItWhenRunOut) {
    start();
    setInventory({{kHpPotion, 1}});
    db->potionHP = kHpPotion;
    db->potionMP = 0;
    frames(1);
    EXPECT_EQ(countText(*hp), "1");
    EXPECT_EQ(icon(*hp).color().a, 1.0f);
    // With nothing assigned the label is empty and the icon fully transparent. That differs from
    // an assigned potion that has run out, which shows 0 and keeps its icon visible.
    EXPECT_EQ(countText(*mp), "");
    EXPECT_EQ(icon(*mp).color().a, 0.0f);

    hp->PotionUse();
    frames(1);
    EXPECT_EQ(item->Find(kHpPotion), nullptr);
    EXPECT_EQ(db->potionHP, kHpPotion) << "the assignment outlives the stack";
    EXPECT_EQ(countText(*hp), "0");
    EXPECT_EQ(icon(*hp).color().a, 1.0f);
    EXPECT_EQ(icon(*hp).spritePath(), "Item/2010000");
}

TEST_F(QuickSlot, ATapOnTheQuickSlotDrinks) {
    start();
    eng::Input& input = app.service<eng::Input>();
    setInventory({{kHpPotion, 3}});
    db->potionHP = kHpPotion;
    frames(1);
    // Press and release are given in separate steps, with beginFrame() opening a new input frame
    // between them, so the tap passes through the interface instead of calling PotionUse()
    // directly. The point has to lie on the health slot, so moving that slot in the layout means
    // changing it in both places.
    input.pointerDown({64, 580});
    app.step();
    input.beginFrame();
    input.pointerUp({64, 580});
    app.step();
    EXPECT_EQ(owned(kHpPotion), 2);
    EXPECT_TRUE(hp->cooling);
}

}  // namespace
