#include "game/items/inventory_stack.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

namespace {

void popup(SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup(key);
}

// The limit is twice the per-level sum, so a level shows what it really adds.
constexpr int kGain = 2 * InventoryStack::stackPlus;

}  // namespace

void InventoryStack::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
    analytics_ = Singleton<AnalyticsReports>::Instance();
}

void InventoryStack::update() {
    const Database* db = db_.get();
    if (!db) return;
    if (priceText) priceText->setText(std::to_string(Price(db->stack)));
    if (plusText) plusText->setText("+" + std::to_string(kGain));
}

void InventoryStack::Open() {
    const Database* db = db_.get();
    if (db && db->stack >= Max::stack) {
        popup(sm_.get(), "max_Buy");
        Close();
        return;
    }
    gameObject().setActive(true);
}

void InventoryStack::Close() { gameObject().setActive(false); }

// The grid does not change: every quantity label compares with the new limit from the next frame.
void InventoryStack::StackBuy() {
    Close();
    Database* db = db_.get();
    if (!db) return;
    if (db->stack >= Max::stack) {
        popup(sm_.get(), "max_Buy");
        return;
    }
    const int price = Price(db->stack);
    const int before = db->cash;
    if (!db->SpendCash(price)) {
        popup(sm_.get(), "notEnough_Cash");
        return;
    }
    db->stack += 1;
    db->Save();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, db->cash, price, "stack", "inventory");
}
