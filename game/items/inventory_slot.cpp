/*
 * Sells an inventory slot level: SlotBuy checks the cap, takes the cash, raises the level, saves,
 * then has the grid add a view and reports the spending. While the dialog is active, update
 * derives the price from the current level. Refusals go through popup, which stays silent when the
 * manager or its message box is absent.
 */
#include "game/items/inventory_slot.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/max.h"
#include "game/data/sm.h"
#include "game/items/inventory.h"
#include "game/ui/message.h"

namespace {

void popup(SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup(key);
}

}  // namespace

void InventorySlot::awake() {
    db_ = Database::Instance();
    sm_ = SM::Instance();
    analytics_ = Singleton<AnalyticsReports>::Instance();
}

void InventorySlot::update() {
    const Database* db = db_.get();
    if (!db) return;
    if (priceText) priceText->setText(std::to_string(Price(db->slot)));
    if (plusText) plusText->setText("+" + std::to_string(kSlotsPerLevel));
}

void InventorySlot::Open() {
    const Database* db = db_.get();
    if (db && db->slot >= Max::slot) {
        popup(sm_.get(), "max_Buy");
        Close();
        return;
    }
    gameObject().setActive(true);
}

void InventorySlot::Close() { gameObject().setActive(false); }

void InventorySlot::SlotBuy() {
    Close();
    Database* db = db_.get();
    if (!db) return;
    // The dialog cannot be open at the top level, but a call from elsewhere must not pass the limit
    // the grid and the saved record are built for.
    if (db->slot >= Max::slot) {
        popup(sm_.get(), "max_Buy");
        return;
    }
    // Price and balance are read before anything changes. At level 3 the price is 40; read after
    // the level rises it would be 50, and the report needs the cash held before the payment.
    const int price = Price(db->slot);
    const int before = db->cash;
    if (!db->SpendCash(price)) {
        popup(sm_.get(), "notEnough_Cash");
        return;
    }
    // The level rises only after the payment succeeded, and before both the save and SlotAdd, so
    // the record and the grid see the new limit.
    db->slot += kSlotsPerLevel;
    db->Save();
    if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->inventory, SM::kOwner)) sm->inventory->SlotAdd();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, db->cash, price, "slot", "inventory");
}
