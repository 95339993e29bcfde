/*
 * Drives the machine's time and quantity upgrade dialogs through a loaded scene and checks what a
 * purchase leaves behind. The tests write level and cash straight into the live record and
 * database, open a dialog over the recipe panel, call Upgrade, step a frame, and then read back
 * the record, the cash, the analytics events and the popup. The recipe panel has to be open before
 * a dialog will show, and openDialog keeps that order.
 */
#include "game/crafting/machine_upgrade.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/crafting/machine_quantity_upgrade.h"
#include "game/crafting/machine_time_upgrade.h"
#include "game/data/localized_terms.h"
#include "tests/support/signed_in.h"
#include "tests/game/crafting/machine_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using namespace machine_test;

enum class Kind { Time, Quantity };

class MachineUpgradeScene : public MachineScene {
protected:
    MachineUpgrade* dialog(Kind k) {
        eng::Scene* ui = app.scenes().find("UI");
        if (k == Kind::Time) return ui->findRoot("MachineTimeUpgrade")->get<MachineTimeUpgrade>();
        return ui->findRoot("MachineQuantityUpgrade")->get<MachineQuantityUpgrade>();
    }
    // Returns a reference into the live record, so an assignment sets the level the dialog will
    // read, and a later read sees what Upgrade did to it.
    int& level(Kind k) { return k == Kind::Time ? info(kGuardTonic)->time : info(kGuardTonic)->quantity; }
    static std::string message(const char* key) { return TranslateTerm(TermKeys::message(key)); }
    // Opens the recipe panel and then the dialog, as the two taps do.
    MachineUpgrade* openDialog(Kind k) {
        if (!recipe->isOpen()) openPanel(kGuardTonic);
        MachineUpgrade* d = dialog(k);
        d->Open();
        frames(1);
        return d;
    }
    // Cash_Equal sets cash and cash_Check together; writing db->cash alone would leave the two
    // copies apart.
    void setCash(int n) { db->Cash_Equal(n); }
};

struct BuyCase {
    const char* name;
    Kind kind;
    int level;
    int cash;
    bool bought;
};

TEST_F(MachineUpgradeScene, UpgradePaysTwentyPlusTenPerLevelAndRaisesOnlyItsOwnLevel) {
    const BuyCase cases[] = {
        {"time 0 to 1 for 20", Kind::Time, 0, 20, true},
        {"time 3 to 4 for 50", Kind::Time, 3, 100, true},
        {"time 8 to 9 for 100", Kind::Time, 8, 100, true},
        {"capacity 0 to 1 for 20", Kind::Quantity, 0, 20, true},
        {"time level 3 with 45 cash", Kind::Time, 3, 45, false},
        {"capacity level 1 with 29 cash", Kind::Quantity, 1, 29, false},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A bought case leaves its level raised by one, so both go back to 0 before the case sets
        // its own. The other kind must still read 0 at the end.
        info(kGuardTonic)->time = 0;
        info(kGuardTonic)->quantity = 0;
        level(c.kind) = c.level;
        const Kind other = c.kind == Kind::Time ? Kind::Quantity : Kind::Time;
        setCash(c.cash);
        const std::size_t spends = analytics->named("spend_virtual_currency").size();
        MachineUpgrade* d = openDialog(c.kind);
        // The dialog opens even when the cash falls short, as in the last two cases; the refusal
        // comes from Upgrade.
        ASSERT_TRUE(d->gameObject().activeSelf());
        // The price is worked out here apart from Price: level 3 costs 20 + 10 x 3 = 50, so 100
        // cash leaves 50, while 45 is refused.
        const int price = 20 + 10 * c.level;
        EXPECT_EQ(MachineUpgrade::Price(c.level), price);
        EXPECT_EQ(d->priceText->text(), std::to_string(price));

        d->Upgrade();
        frames(1);
        EXPECT_FALSE(d->gameObject().activeSelf());
        EXPECT_EQ(level(other), 0);
        if (c.bought) {
            EXPECT_EQ(level(c.kind), c.level + 1);
            EXPECT_EQ(db->cash, c.cash - price);
            EXPECT_EQ(db->cash_Check, db->cash);
            const auto sent = analytics->named("spend_virtual_currency");
            ASSERT_EQ(sent.size(), spends + 1);
            EXPECT_EQ(test_support::ownParams(sent.back()),
                      fmt::format(R"(spend_virtual_currency virtual_currency_name="cash" before={} after={} value={} )"
                                  R"(item_name="{}" where="machine")",
                                  c.cash, c.cash - price, price, c.kind == Kind::Time ? "time" : "quantity"));
            EXPECT_EQ(popupText(), "");
        } else {
            EXPECT_EQ(level(c.kind), c.level);
            EXPECT_EQ(db->cash, c.cash);
            EXPECT_EQ(analytics->named("spend_virtual_currency").size(), spends);
            EXPECT_EQ(popupText(), message("notEnough_Cash"));
            // The message is hidden by hand, so that the next case does not start with this popup
            // still showing.
            app.scenes().find("UI")->findRoot("Message")->child(0)->setActive(false);
        }
    }
}

TEST_F(MachineUpgradeScene, BoughtLevelIsSavedAndRowsTakeUpTheNewCycle) {
    setCash(100);
    level(Kind::Time) = 3;
    MachineList* before = row(kGuardTonic);
    // Nothing in this test calls Save, so the level 4 and the 50 cash found after load() show that
    // the purchase reached the store by itself.
    openDialog(Kind::Time)->Upgrade();
    frames(1);
    EXPECT_NE(row(kGuardTonic), before);  // rebuilt, so it reads the new cycle length

    load();
    frames(1);
    db = Database::Instance();
    EXPECT_EQ(Machine::FindInfo(*db, kGuardTonic)->time, 4);
    EXPECT_EQ(db->cash, 50);
    // What a time level buys: a 20-second recipe at level 4 runs ceil(0.6 x 20 x 0.5) seconds.
    EXPECT_EQ(Machine::CycleSeconds(Recipe_CraftTable(1, 1, 1, 20), 4), 6);
}

TEST_F(MachineUpgradeScene, CapacityLevelAddsFiveWhileTheDialogReadsTen) {
    setCash(20);
    MachineUpgrade* d = openDialog(Kind::Quantity);
    EXPECT_EQ(d->plusText->text(), LocalizedTerms::Machine::machine_Quantity() + " +10");
    d->Upgrade();
    frames(1);
    EXPECT_EQ(Machine::Capacity(level(Kind::Quantity)), 15);

    MachineUpgrade* t = openDialog(Kind::Time);
    EXPECT_EQ(t->plusText->text(), LocalizedTerms::Machine::machine_Time() + " -10%");
}

TEST_F(MachineUpgradeScene, DialogAtTopLevelSaysMaxBuyAndClosesAtOnce) {
    for (Kind k : {Kind::Time, Kind::Quantity}) {
        SCOPED_TRACE(k == Kind::Time ? "time" : "capacity");
        level(k) = 9;
        // Level 9 would cost 110 by the price formula, so with 1000 cash the purse cannot be the
        // reason for closing.
        setCash(1000);
        MachineUpgrade* d = openDialog(k);
        EXPECT_FALSE(d->gameObject().activeSelf());
        EXPECT_EQ(popupText(), message("max_Buy"));
        // Even reached some other way, the top level is not sold past.
        d->Upgrade();
        EXPECT_EQ(level(k), 9);
        EXPECT_EQ(db->cash, 1000);
        app.scenes().find("UI")->findRoot("Message")->child(0)->setActive(false);
    }
}

TEST_F(MachineUpgradeScene, DialogWithoutAnOpenRecipeStaysHidden) {
    setCash(100);
    // openDialog is passed over here because it would open the recipe panel first. The 100 cash
    // covers a first level, so what keeps the dialog hidden is the missing recipe.
    MachineUpgrade* d = dialog(Kind::Time);
    d->Open();
    frames(1);
    EXPECT_FALSE(d->gameObject().activeSelf());
    EXPECT_EQ(popupText(), "");
}

}  // namespace

namespace {

class MachineUpgradePicture : public MachineUpgradeScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override { ASSERT_TRUE(pictures.install(app)); }
};

TEST_F(MachineUpgradePicture, UpgradeDialogRendersToPng) {
    ASSERT_NE(pictures.renderer(), nullptr);
    // Level 2 puts a price of 20 + 10 x 2 = 40 into the picture.
    level(Kind::Time) = 2;
    openDialog(Kind::Time);
    frames(2);
    EXPECT_TRUE(pictures.shoot("machines_time_upgrade.png"));
}

}  // namespace
