/*
 * Tests card draws from a single roll up to whole batches: the tier a roll lands in, the price,
 * the cards and levels that come out, and what is shown, reported and saved. Each script call
 * queues a tier roll and an index among that tier's drawable cards. The next Buy_1 or Buy_10 uses
 * the queue up in order, so the script is written before the purchase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "tests/game/progression/card_fixture.h"
#include "tests/support/case_names.h"

namespace {

using cards_test::CardScene;
using cards_test::kTier1;
using cards_test::kTier2;
using cards_test::kTier3;
using cards_test::kTier4;
using cards_test::Owned;

// Rolls run from 1 to 10000000. The bounds 4500000, 7500000 and 9500000 give the tiers about 45,
// 30, 20 and 5 percent.
struct TierCase {
    const char* name;
    float roll;
    int tier;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
// Each upper bound belongs to its own tier; the next representable roll to the next tier.
const TierCase kTierCases[] = {
    {"LowestRoll", 1.0f, 1},
    {"TopOfTier1", 4500000.0f, 1},
    {"JustAboveTier1", std::nextafter(4500000.0f, 1e8f), 2},
    {"TopOfTier2", 7500000.0f, 2},
    {"JustAboveTier2", std::nextafter(7500000.0f, 1e8f), 3},
    {"TopOfTier3", 9500000.0f, 3},
    {"JustAboveTier3", std::nextafter(9500000.0f, 1e8f), 4},
    {"HighestRoll", 10000000.0f, 4},
};
class DrawTier : public ::testing::TestWithParam<TierCase> {};
// nextafter yields the closest float above a bound, 4500000.5 for the first and 9500001 for the
// third, so a bound counted to the wrong tier shows at once.
TEST_P(DrawTier, WeightsWalkFromTierOneWithUpperBoundsIncluded) {
    EXPECT_EQ(PurchaseCard::TierOfRoll(GetParam().roll), GetParam().tier) << GetParam().roll;
}
INSTANTIATE_TEST_SUITE_P(Table, DrawTier, ::testing::ValuesIn(kTierCases), test_support::CaseName());

struct PriceCase {
    const char* name;
    int cash;
    int batch;  // 1 or 10
    bool drawn;
    int cashAfter;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }
// One card costs 100 and ten together cost 950, not 1000. Each price is tried with exactly enough
// cash and with 1 too little.
const PriceCase kPriceCases[] = {
    {"OneForExactlyItsPrice", 100, 1, true, 0},    {"OneShortOfItsPrice", 99, 1, false, 99},
    {"TenShortOfTheirPrice", 949, 10, false, 949}, {"OneFromMore", 949, 1, true, 849},
    {"TenForExactlyTheirPrice", 950, 10, true, 0},
};
class DrawPrice : public CardScene, public ::testing::WithParamInterface<PriceCase> {};
TEST_P(DrawPrice, TakesThePriceOrRefusesWithNothingChanged) {
    const PriceCase& c = GetParam();
    start();
    own({});
    setCash(c.cash);
    // Saved before the snapshot, so that it holds the cash set above and a refused purchase can be
    // compared against it.
    db->Save();
    const std::string before = stored();
    c.batch == 1 ? purchase->Buy_1() : purchase->Buy_10();
    EXPECT_EQ(db->cash, c.cashAfter);
    // cash_Check has to follow cash, whether the purchase goes through or not.
    EXPECT_EQ(db->cash_Check, c.cashAfter);
    if (c.drawn) {
        EXPECT_EQ(popupText(), "");
        EXPECT_EQ(analytics->named("card_random").size(), std::size_t(c.batch));
        EXPECT_FALSE(db->cardInfo.empty());
    } else {
        EXPECT_EQ(popupText(), messageText("notEnough_Cash"));
        EXPECT_TRUE(db->cardInfo.empty());
        EXPECT_TRUE(analytics->named("spend_virtual_currency").empty());
        EXPECT_FALSE(purchase->cardResultPanel->activeSelf());
        EXPECT_EQ(stored(), before);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, DrawPrice, ::testing::ValuesIn(kPriceCases), test_support::CaseName());

TEST_F(CardScene, BatchOfTenSendsOneSpendAndTenDrawsOfTen) {
    start();
    setCash(1000);
    // The ids follow from the script below: index 1 of tier 1 is 1102, index 0 of tier 4 is 1401,
    // index 0 of tier 3 is 1301 and index 4 of tier 2 is 1205.
    const int drawnIds[] = {1102, 1401, 1102, 1401, 1301, 1205, 1205, 1205, 1205, 1205};
    script(kTier1, 1);
    script(kTier4, 0);
    script(kTier1, 1);
    script(kTier4, 0);
    script(kTier3, 0);
    for (int i = 0; i < 5; ++i) script(kTier2, 4);
    purchase->Buy_10();
    const auto spends = analytics->named("spend_virtual_currency");
    ASSERT_EQ(spends.size(), 1u);
    EXPECT_EQ(
        test_support::ownParams(spends[0]),
        R"(spend_virtual_currency virtual_currency_name="cash" before=1000 after=50 value=950 item_name="card" where="card")");
    const auto draws = analytics->named("card_random");
    ASSERT_EQ(draws.size(), 10u);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(test_support::param(draws[i], "number"), "10");
        // Each names the card it gave, in the order drawn, after the payment.
        EXPECT_EQ(test_support::param(draws[i], "item"), std::to_string(drawnIds[i]));
    }
    // The payment is reported before the cards it bought.
    ASSERT_EQ(analytics->events.size(), 1u + 11u);  // after the sign-in event of the scene
    // Index 0 is the sign-in event, so index 1 is the first one the purchase sent.
    EXPECT_EQ(analytics->events[1].name, "spend_virtual_currency");
}

// Card 1401 goes from 4 to 5 on its first draw and stays there on the second, while 1205 climbs
// from nothing to 5 in five draws.
TEST_F(CardScene, DuplicatesInABatchRaiseTheLevelUpToFive) {
    start();
    own({{1401, 4}});
    setCash(950);
    // 1102 is new and drawn twice; 1401 is at level 4 and drawn twice; 1301 once.
    script(kTier1, 1);
    script(kTier4, 0);
    script(kTier1, 1);
    script(kTier4, 0);
    script(kTier3, 0);
    for (int i = 0; i < 5; ++i) script(kTier2, 4);  // 1205 five times, from nothing
    purchase->Buy_10();
    EXPECT_EQ(owned(), (Owned{{1102, 2}, {1205, 5}, {1301, 1}, {1401, 5}}));
    for (const auto& c : db->cardInfo) {
        ASSERT_NE(c->cardDB, nullptr) << c->id;
        EXPECT_EQ(c->cardDB->id, c->id);
        EXPECT_EQ(c->cardDB->lv, c->lv) << "a raised card links the row of its new level";
    }
    // Every draw has its own result cell, duplicates and capped cards included.
    eng::GameObject& cells = *purchase->cardResultPanel->child(0)->child(1);
    const char* expected[] = {"Card/1102", "Card/1401", "Card/1102", "Card/1401", "Card/1301",
                              "Card/1205", "Card/1205", "Card/1205", "Card/1205", "Card/1205"};
    for (int i = 0; i < 10; ++i) {
        eng::GameObject& cell = *cells.child(std::size_t(i));
        EXPECT_TRUE(cell.activeSelf()) << i;
        EXPECT_EQ(cell.get<eng::Image>()->spritePath(), expected[i]) << i;
    }
    // Cell 1 belongs to the second draw, card 1401, so its label names tier 4.
    EXPECT_EQ(cells.child(1)->getInChildren<eng::Label>(true)->text(), "T4");
}

// The owned cards are given out of order and 1201 is bought last, yet it has to land between 1101
// and 1302.
TEST_F(CardScene, OwnedCardsEndSortedByIdAndSaved) {
    start();
    own({{1403, 1}, {1101, 2}, {1302, 1}});
    setCash(100);
    script(kTier2, 0);  // 1201
    purchase->Buy_1();
    EXPECT_EQ(owned(), (Owned{{1101, 2}, {1201, 1}, {1302, 1}, {1403, 1}}));
    // The next launch reads the same cards back, linked, and the cash already taken.
    load();
    frames(1);
    // load() has replaced the scene, so db is fetched again before anything is read through it.
    db = Database::Instance();
    EXPECT_EQ(owned(), (Owned{{1101, 2}, {1201, 1}, {1302, 1}, {1403, 1}}));
    EXPECT_EQ(db->cash, 0);
    for (const auto& c : db->cardInfo) EXPECT_NE(c->cardDB, nullptr) << c->id;
}

TEST_F(CardScene, HiddenCardsAreNeverDrawnEvenFirstInTheirTier) {
    start();
    // Put the two hidden cards first in their tiers, where index 0 would find them.
    cards->cardType.insert(cards->cardType.begin(), {cards->FirstRow(1900), cards->FirstRow(2000)});
    own({});
    setCash(950);
    // Index 0 has to mean the first drawable card, 1301 and 1401 here, and not the hidden rows in
    // front of them. Five draws of each bring both to level 5.
    for (int i = 0; i < 5; ++i) {
        script(kTier3, 0);
        script(kTier4, 0);
    }
    purchase->Buy_10();
    EXPECT_EQ(owned(), (Owned{{1301, 5}, {1401, 5}}));
}

TEST_F(CardScene, EveryDrawableCardOfATierCanBeDrawn) {
    start();
    own({});
    setCash(99999);
    // Drawable cards per tier, 18 in all, so buying them one at a time costs 1800 of the 99999
    // cash.
    const int perTier[] = {6, 5, 4, 3};
    const float roll[] = {kTier1, kTier2, kTier3, kTier4};
    int total = 0;
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < perTier[t]; ++i, ++total) script(roll[t], i);
    // The script already holds all 18 draws, and each purchase takes the next one. If two indices
    // led to the same card, it would end at level 2 and another id would be absent.
    for (int i = 0; i < total; ++i) purchase->Buy_1();
    Owned all;
    for (int id :
         {1101, 1102, 1103, 1104, 1105, 1106, 1201, 1202, 1203, 1204, 1205, 1301, 1302, 1303, 1304, 1401, 1402, 1403})
        all.push_back({id, 1});
    EXPECT_EQ(owned(), all);
}

TEST_F(CardScene, SecondBatchDoesNotRestartTheShowingFlash) {
    start();
    setCash(200);
    purchase->Buy_1();
    ASSERT_TRUE(purchase->randomEffect->activeSelf());
    frames(3);
    const auto* animator = purchase->randomEffect->child(1)->get<eng::Animator>();
    const float playing = animator->normalizedTime();
    ASSERT_GT(playing, 0.0f);
    purchase->Buy_1();
    // No frame is stepped after the second purchase, so an equal time means the flash simply went
    // on; a restart would put it back to 0.
    EXPECT_EQ(animator->normalizedTime(), playing);
    // It hides itself once played through; the results stay until closed.
    frames(framesOf(1.0f));
    EXPECT_FALSE(purchase->randomEffect->activeSelf());
    EXPECT_TRUE(purchase->cardResultPanel->activeSelf());
}

// A table that breaks the tier invariant must neither hang the draw nor sell nothing for cash.
TEST_F(CardScene, TierWithoutDrawableCardDrawsFromTheOthers) {
    start();
    own({});
    // Row 2000 stays, so tier 4 still has a row but none that can be drawn. The roll for it then
    // yields 1101 from tier 1, and the 100 cash still buys a card.
    std::erase_if(cards->cardType, [](const CardTable* r) { return r->tier == 4 && r->id != 2000; });
    setCash(100);
    script(kTier4, 0);
    purchase->Buy_1();
    EXPECT_EQ(owned(), (Owned{{1101, 1}}));
}

TEST_F(CardScene, NoDrawableCardAtAllRefusesBeforePaying) {
    start();
    own({});
    // Only hidden rows are left. The refusal comes before the payment, so the cash stays at 100
    // and no spend event goes out.
    std::erase_if(cards->cardType, [](const CardTable* r) { return !Card::IsHidden(r->id); });
    setCash(100);
    purchase->Buy_1();
    EXPECT_EQ(db->cash, 100);
    EXPECT_TRUE(analytics->named("spend_virtual_currency").empty());
    EXPECT_TRUE(db->cardInfo.empty());
}

}  // namespace
