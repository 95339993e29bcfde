/*
 * Discards the keypad's quantity from the stack selected in the item panel, then saves and closes.
 * Every early return in Delete leaves the pop-up open and the inventory as it was.
 */
#include "game/items/item_delete.h"

#include "engine/core/game_object.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_panel.h"
#include "game/ui/keypad_slider.h"

void ItemDelete::awake() {
    if (!keypad) keypad = gameObject().getInChildren<Keypad_Slider>(true);
    sm_ = SM::Instance();
    store_ = Item::Instance();
    db_ = Database::Instance();
}

void ItemDelete::Open() { gameObject().setActive(true); }
void ItemDelete::Close() { gameObject().setActive(false); }

void ItemDelete::Delete() {
    SM* sm = sm_.get();
    Item* store = store_.get();
    Database* db = db_.get();
    if (!sm || !VELLUM_WIRED(sm->itemPanel, SM::kOwner) || !store || !db || !keypad) return;
    // Holding a shared pointer keeps the record alive even if ItemMinus erases its entry.
    const std::shared_ptr<ItemInfo> stack = sm->itemPanel->itemInfo;
    if (!stack) return;
    const int n = keypad->count;
    // ItemMinus reports no refusal, so without this check a save and a close would follow a
    // removal that never happened.
    if (!store->QuantityCheckMinus(stack->id, n)) return;
    store->ItemMinus(stack->id, n);
    db->Save();
    Close();
}
