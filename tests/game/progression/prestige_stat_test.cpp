/*
 * Drives the stat window through a visit: open it on a balance, buy and refund levels, then apply
 * or close, with both the window's own counters and the Database checked. Buying and refunding
 * change only the window's pending levels and remaining points; Apply is what moves them into the
 * Database. The counters are read straight after a call, while the labels are read after a stepped
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/progression/prestige.h"
#include "game/progression/prestige_stat.h"
#include "game/scenes/ui_scene.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

constexpr int kAttack = 0;
constexpr int kDamage = 6;

// The interface scene in English; the stat window is opened on a chosen balance.
class PrestigeStatScene : public uishell_test::ShellScene {
protected:
    Database* db = nullptr;
    PrestigeStat* stat = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        app.service<eng::Localization>().setLanguage("en");
        build = [](eng::Scene& s) { BuildUiScene(s); };
        load();
        frames(1);
        db = Database::Instance();
        stat = app.scenes().find("UI")->findRoot("PrestigeStat")->get<PrestigeStat>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_TRUE(db && stat);
    }
    // The balance has to be in place before Open, which takes its starting points from it; the
    // stepped frame then brings the labels up to date.
    void openWith(std::int64_t balance) {
        db->prestige = balance;
        stat->Open();
        frames(1);
    }
    eng::GameObject& row(int i) {
        return *stat->gameObject().findChild("Window")->findChild("Row_" + std::to_string(i));
    }
    // An inactive notice reads as an empty string, so comparing with "" checks that none is
    // showing.
    std::string notice() {
        eng::GameObject& n = *app.scenes().find("UI")->findRoot("Message")->child(1);
        return n.activeSelf() ? n.child(0)->get<eng::Label>()->text() : "";
    }
    static std::string cost(int n) { return TranslateTerm("Prestige/prestige_Need") + " " + std::to_string(n); }
};

// The next level costs 3 * (level + 1), so the first three cost 3, 6 and 9. From 10 points two
// buys leave 7 and then 1, the third is refused, and the refunds give back 6 and then 3, newest
// level first.
TEST_F(PrestigeStatScene, BuysAtRisingPricesAndReturnsWhatEachLevelCost) {
    openWith(10);
    row(kAttack).findChild("Plus")->get<eng::Button>()->click();
    EXPECT_EQ(stat->prestigePoint, 7);
    stat->Plus(kAttack);
    EXPECT_EQ(stat->prestigePoint, 1);
    stat->Plus(kAttack);  // 9 is more than is left
    EXPECT_EQ(stat->prestigePoint, 1);
    EXPECT_EQ(stat->temp_Stat[kAttack], 2);
    frames(1);
    const eng::Label& price = *stat->tMProUGUI_Require_Stat[kAttack];
    EXPECT_EQ(price.text(), cost(9));
    EXPECT_EQ(price.color(), PrestigeStat::kTooDear);
    EXPECT_EQ(stat->tMProUGUI_Require_Stat[1]->color(), PrestigeStat::kTooDear);  // 3 > 1 as well
    EXPECT_EQ(stat->tMProUGUI_Prestige->text(), "1");

    row(kAttack).findChild("Minus")->get<eng::Button>()->click();
    EXPECT_EQ(stat->prestigePoint, 7);
    stat->Minus(kAttack);
    EXPECT_EQ(stat->prestigePoint, 10);
    stat->Minus(kAttack);  // nothing pending any more
    EXPECT_EQ(stat->prestigePoint, 10);
    frames(1);
    EXPECT_EQ(price.text(), cost(3));
    EXPECT_EQ(price.color(), PrestigeStat::kAffordable);
    EXPECT_EQ(db->prestige, 10);
}

// No frame is stepped between the calls, so the second buy has to take its price from the level
// already pending: 3 + 6 uses up exactly 9. Charging the first price twice would leave 3.
TEST_F(PrestigeStatScene, TwoBuysInOneFrameEachPayTheirOwnLevel) {
    openWith(9);
    stat->Plus(kAttack);
    stat->Plus(kAttack);
    EXPECT_EQ(stat->prestigePoint, 0);
    EXPECT_EQ(stat->temp_Stat[kAttack], 2);
    stat->Minus(kAttack);
    stat->Minus(kAttack);
    EXPECT_EQ(stat->prestigePoint, 9);
}

TEST_F(PrestigeStatScene, ApplyWritesLevelsAndBalanceThenShowsThemApplied) {
    openWith(10);
    stat->Plus(kAttack);
    stat->Plus(kAttack);
    stat->Apply();
    EXPECT_EQ(db->stat_AttackPrestige, 2);
    EXPECT_EQ(db->prestige, 1);
    EXPECT_EQ(notice(), TranslateTerm("Message/message_prestige_StatApply"));
    frames(1);
    EXPECT_EQ(stat->tMProUGUI_Stat[kAttack]->text(), "2%");
    // The two levels have moved from pending to applied. The price stays at 9 because it counts
    // both kinds together.
    EXPECT_EQ(stat->tMProUGUI_Temp_Stat[kAttack]->text(), "0");
    EXPECT_EQ(stat->tMProUGUI_Require_Stat[kAttack]->text(), cost(9));

    // Kept: a fresh scene over the same store reads the applied levels back.
    app.scenes().unload("UI");
    // The old scene gets a frame to go away before the new one loads. Database::Instance() is
    // asked again below, as db was fetched from the scene before.
    frames(1);
    load();
    frames(1);
    ASSERT_NE(Database::Instance(), nullptr);
    EXPECT_EQ(Database::Instance()->stat_AttackPrestige, 2);
    EXPECT_EQ(Database::Instance()->prestige, 1);
}

TEST_F(PrestigeStatScene, ApplyWithNothingPendingShowsNoNotice) {
    openWith(10);
    stat->Apply();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(db->prestige, 10);
}

TEST_F(PrestigeStatScene, ClosingWithoutApplyDropsTheVisit) {
    openWith(10);
    stat->Plus(kDamage);
    stat->Close();
    frames(1);
    EXPECT_EQ(db->stat_DamagePrestige, 0);
    EXPECT_EQ(db->prestige, 10);
    stat->Open();
    EXPECT_EQ(stat->prestigePoint, 10);
    EXPECT_EQ(stat->temp_Stat[kDamage], 0);
}

TEST_F(PrestigeStatScene, PricesCountAppliedLevels) {
    db->stat_DamagePrestige = 10;
    openWith(100);
    // Ten applied levels make the next one the eleventh: 3 * 11 = 33, which leaves 67 of the 100.
    EXPECT_EQ(stat->require_Stat[kDamage], 33);
    EXPECT_EQ(stat->tMProUGUI_Stat[kDamage]->text(), "10%");
    stat->Plus(kDamage);
    EXPECT_EQ(stat->prestigePoint, 67);
    stat->Minus(kDamage);
    EXPECT_EQ(stat->prestigePoint, 100);
}

TEST_F(PrestigeStatScene, IndicesOutsideTheRowsDoNothing) {
    openWith(100);
    // The last index below the rows, the first one past them and one far beyond.
    for (int i : {-1, PrestigeStat::kStats, 1000}) {
        stat->Plus(i);
        stat->Minus(i);
    }
    EXPECT_EQ(stat->prestigePoint, 100);
    for (int k = 0; k < PrestigeStat::kStats; ++k) EXPECT_EQ(stat->temp_Stat[std::size_t(k)], 0);
}

TEST_F(PrestigeStatScene, EachRowBuysItsOwnStat) {
    openWith(1000);
    for (int i = 0; i < PrestigeStat::kStats; ++i) row(i).findChild("Plus")->get<eng::Button>()->click();
    stat->Apply();
    // Each row was bought once from level 0, so each field must be exactly 1; two rows wired to
    // the same field would leave another at 0.
    for (int i = 0; i < PrestigeStat::kStats; ++i) EXPECT_EQ(db->*PrestigeStat::kLevelFields[std::size_t(i)], 1) << i;
    EXPECT_EQ(db->prestige, 1000 - 3 * PrestigeStat::kStats);
}

TEST_F(PrestigeStatScene, PointsEarnedWhileOpenSurviveApply) {
    openWith(10);
    stat->Plus(kAttack);
    db->prestige += 76;
    stat->Apply();
    // Apply takes the 3 spent off the current balance: 10 + 76 - 3 = 83. Writing back the window's
    // own remaining 7 would lose the 76 earned meanwhile.
    EXPECT_EQ(db->prestige, 83);
    EXPECT_EQ(db->stat_AttackPrestige, 1);
}

}  // namespace
