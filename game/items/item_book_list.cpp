/*
 * Shows how many units of one item are registered and lets a click register more. start gives the
 * child slot a display record; Refresh then redraws the slider, text and icon from count, which
 * searches the Database entries afresh each time. Click moves units from the item store into the
 * book entry, saves and shows a message. It does not redraw: the next shown frame picks up the new
 * count.
 */
#include "game/items/item_book_list.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/slot.h"
#include "game/ui/message.h"

namespace {

constexpr eng::Color kDone{1, 1, 1, 1};
constexpr eng::Color kDimmed{1, 1, 1, 0.3f};

// Null means nothing is registered yet, which count reads as 0 and Click answers by making an
// entry. The list keeps ownership of the result.
ItemBookInfo* entryOf(Database& db, int id) {
    for (const auto& e : db.itemBookInfo)
        if (e && e->id == id) return e.get();
    return nullptr;
}

}  // namespace

void ItemBookList::awake() {
    data_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
}

void ItemBookList::start() {
    slot_ = gameObject().getInChildren<Slot>(true);
    if (db && slot_) {
        // A record of the row's own lets the slot show the item even when the player owns none.
        display_ = std::make_shared<ItemInfo>(db->id, 0);
        slot_->itemInfo = display_;
        slot_->Refresh();
    }
    Refresh();
}

// The book hides with its menu panel's canvas while staying active; a hidden row has nothing to draw.
void ItemBookList::update() {
    if (ShownOnScreen(gameObject(), shownChain_)) Refresh();
}

int ItemBookList::count() const {
    Database* data = data_.get();
    if (!db || !data) return 0;
    const ItemBookInfo* e = entryOf(*data, db->id);
    return e ? e->count : 0;
}

void ItemBookList::Refresh() {
    const int c = count();
    eng::GameObject& o = gameObject();
    if (o.childCount() > 1) {
        eng::GameObject& progress = *o.child(1);
        if (auto* bar = progress.get<eng::Slider>()) bar->setValueWithoutNotify(float(c));
        if (auto* text = progress.getInChildren<eng::Label>(true))
            text->setText(std::to_string(c) + "/" + std::to_string(kComplete));
    }
    if (slot_ && slot_->gameObject().childCount() > 0) {
        // The icon stays at 30% opacity up to 99 units and turns fully opaque at 100.
        if (auto* icon = slot_->gameObject().child(0)->get<eng::Image>())
            icon->setColor(c == kComplete ? kDone : kDimmed);
    }
}

void ItemBookList::Click() {
    Database* data = data_.get();
    Item* item = item_.get();
    if (!db || !data || !item) return;
    const int id = db->id;
    const ItemInfo* owned = item->Find(id);
    if (!owned) return;
    // Copied now because ItemMinus erases the entry when all of it is taken, after which the
    // pointer may dangle.
    const int have = owned->quantity;
    // A stack at 0 or below has nothing to give; registering it would make an entry of 0, which the
    // book's range of 1 to 100 does not allow.
    if (have <= 0) return;

    if (ItemBookInfo* e = entryOf(*data, id)) {
        // A complete row returns before any unit is taken, so further clicks cost nothing.
        if (e->count >= kComplete) return;
        // With 90 registered and 25 owned, k is 10: the row reaches 100 and 15 units stay in the
        // inventory.
        const int k = std::min(kComplete - e->count, have);
        item->ItemMinus(id, k);
        e->count += k;
    } else {
        // A first click with 130 owned registers 100 and leaves 30.
        const int k = std::min(have, kComplete);
        item->ItemMinus(id, k);
        data->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(id, k));
    }
    // Saved once both sides have changed, so the record does not hold the units twice or lose
    // them.
    data->Save();
    if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts("itemBook_Regist");
}
