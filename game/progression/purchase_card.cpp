/*
 * Sells card draws for cash and shows the results. The buttons go through buy, which checks the
 * cash and that some card can be drawn, takes the price, saves and then calls CardRandom. That
 * method draws one id at a time through DrawCardId, raises or adds the owned card, fills a result
 * cell and saves the batch at the end. CardRandom itself charges nothing, so a caller that wants
 * payment has to go through the buttons.
 */
#include "game/progression/purchase_card.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/progression/card.h"
#include "game/services/firebase_log.h"
#include "game/ui/message.h"

namespace {

// Percentages by tier, first entry for tier 1. They add up to 100, and 100 * kRollScale equals
// kRollMax, so the bands cover the whole roll range; a changed weight has to keep that sum.
constexpr float kTierWeights[] = {45.0f, 30.0f, 20.0f, 5.0f};
constexpr float kRollScale = 100000.0f;
constexpr float kRollMin = 1.0f;
constexpr float kRollMax = 10000000.0f;

bool drawable(const CardTable* row) { return row && !Card::IsHidden(row->id); }

}  // namespace

int PurchaseCard::TierOfRoll(float roll) {
    float lower = 0.0f;
    for (int k = 0; k < int(std::size(kTierWeights)); ++k) {
        const float upper = lower + kTierWeights[k];
        // The bands end at 4,500,000, 7,500,000, 9,500,000 and 10,000,000. A roll of 4,500,000 is
        // still tier 1, 4,500,001 is tier 2, and 8,000,000 is tier 3.
        if (roll > lower * kRollScale && roll <= upper * kRollScale) return k + 1;
        lower = upper;
    }
    // Only a roll outside the range gets here; the last tier takes it rather than no card at all.
    return int(std::size(kTierWeights));
}

void PurchaseCard::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
    cards_ = Card::Instance();
    log_ = Firebase_Log::Instance();
}

void PurchaseCard::Buy_1() { buy(kPrice_1, 1); }

void PurchaseCard::Buy_10() { buy(kPrice_10, 10); }

void PurchaseCard::buy(int price, int count) {
    Database* db = db_.get();
    if (!db) return;
    if (db->cash < price) {
        if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup("notEnough_Cash");
        return;
    }
    // Without a card to give, taking the price would sell nothing.
    const Card* cards = cards_.get();
    // An empty card table also counts as nothing to draw, since none_of is true for an empty
    // range.
    if (!cards || std::none_of(cards->cardType.begin(), cards->cardType.end(), drawable)) {
        eng::log::warn("cards", "no card can be drawn; the draw is refused and nothing is paid");
        return;
    }
    // Read before the spending so that the log gets the balance on both sides of it.
    const int before = db->cash;
    db->SpendCash(price);
    db->Save();
    if (Firebase_Log* analytics = log_.get())
        analytics->SpendVirtualCurrency("cash", before, db->cash, price, "card", "card");
    CardRandom(count);
}

int PurchaseCard::DrawCardId() {
    const Card* cards = cards_.get();
    if (!cards) return 0;
    const int tier = TierOfRoll(random().rangeFloat(kRollMin, kRollMax));
    // Picking among the drawable cards of the tier is the same uniform choice as picking among all
    // and picking again on a hidden one, without a loop that a tier of hidden cards would never leave.
    std::vector<const CardTable*> candidates;
    for (const CardTable* row : cards->cardType)
        if (drawable(row) && row->tier == tier) candidates.push_back(row);
    if (candidates.empty()) {
        // A table without a card of this tier still gives a card for what was paid.
        eng::log::warn("cards", "no drawable card of tier {}; drawing from every tier", tier);
        for (const CardTable* row : cards->cardType)
            if (drawable(row)) candidates.push_back(row);
        if (candidates.empty()) return 0;
    }
    // The size is passed as the upper bound, so this relies on rangeInt excluding it. The list
    // cannot be empty here.
    return candidates[std::size_t(random().rangeInt(0, int(candidates.size())))]->id;
}

// Null when the panel or its expected children are absent; CardRandom then still gives the cards
// and only leaves the cells out.
eng::GameObject* PurchaseCard::resultCells() const {
    if (!cardResultPanel || cardResultPanel->childCount() < 1) return nullptr;
    eng::GameObject& window = *cardResultPanel->child(0);
    return window.childCount() > 1 ? window.child(1) : nullptr;
}

void PurchaseCard::CardRandom(int count) {
    if (randomEffect) randomEffect->setActive(true);
    if (cardResultPanel) cardResultPanel->setActive(true);
    eng::GameObject* cells = resultCells();
    // Cells of an earlier batch are switched off first, or a single draw after a batch of ten
    // would still show nine old cards.
    if (cells)
        for (std::size_t c = 0; c < cells->childCount(); ++c) cells->child(c)->setActive(false);

    Database* db = db_.get();
    const Card* cards = cards_.get();
    if (!db || !cards) return;
    Firebase_Log* analytics = log_.get();
    for (int i = 0; i < count; ++i) {
        const int id = DrawCardId();
        if (id == 0) continue;
        if (analytics) analytics->CardRandom(count, id);
        // The search runs again for each draw, so repeats within a batch add up: a new card drawn
        // twice is added at level 1 and then raised to 2.
        auto owned =
            std::find_if(db->cardInfo.begin(), db->cardInfo.end(), [id](const auto& c) { return c && c->id == id; });
        if (owned != db->cardInfo.end()) {
            CardInfo& card = **owned;
            // At level 5 a further copy changes nothing, though it has been logged and is still
            // shown.
            if (card.lv < kMaxLevel) {
                ++card.lv;
                card.LinkRow(cards->rowIndex());  // a new level is a new row
            }
        } else {
            db->cardInfo.push_back(std::make_shared<CardInfo>(id, 1, cards->rowIndex()));
        }
        // The card is already given at this point; running out of cells only skips its display.
        if (!cells || std::size_t(i) >= cells->childCount()) continue;
        eng::GameObject& cell = *cells->child(std::size_t(i));
        cell.setActive(true);
        const CardTable* row = cards->FirstRow(id);
        if (!row) continue;
        if (auto* image = cell.get<eng::Image>()) image->setSpritePath(row->icon);
        if (auto* label = cell.getInChildren<eng::Label>(true)) label->setText("T" + std::to_string(row->tier));
    }
    // New cards were appended at the end, so the list is put back in id order before the save.
    // Null entries sort as id 0, and entries with equal ids keep their order.
    std::stable_sort(db->cardInfo.begin(), db->cardInfo.end(),
                     [](const auto& a, const auto& b) { return (a ? a->id : 0) < (b ? b->id : 0); });
    db->Save();
}
