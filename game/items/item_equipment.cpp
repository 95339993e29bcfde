#include "game/items/item_equipment.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/slot.h"
#include "game/ui/message.h"

namespace {

const ItemTable* linkedRow(ItemInfo& e) {
    if (!e.itemDB) e.LinkRow();
    return e.itemDB;
}

void popup(SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup(key);
}

// The slot view of kind 100 + i: on the holder itself or among its children.
Slot* slotOf(eng::GameObject* content, int i) {
    if (!content || std::size_t(i) >= content->childCount()) return nullptr;
    return content->child(std::size_t(i))->getInChildren<Slot>(true);
}

}  // namespace

std::shared_ptr<ItemInfo> ItemEquipment::WornOfKind(int kind) const { return WornOfKind(db_.get(), kind); }

std::shared_ptr<ItemInfo> ItemEquipment::WornOfKind(const Database* db, int kind) {
    if (!db) return nullptr;
    for (const auto& e : db->equipmentInfo) {
        if (!e) continue;
        if (const ItemTable* r = linkedRow(*e); r && r->type_Small == kind) return e;
    }
    return nullptr;
}

void ItemEquipment::Equip(std::shared_ptr<ItemInfo> stack) {
    Item* item = item_.get();
    Database* db = db_.get();
    if (!stack || !item || !db) return;
    const ItemTable* row = linkedRow(*stack);
    if (!row || row->type_Big != 1 || !item->QuantityCheckMinus(stack->id, 1) || stack->quantity < 1) return;
    const int id = stack->id;

    if (auto worn = WornOfKind(row->type_Small)) {
        if (worn->id == id) return;
        // Room for the worn item is checked before the new one leaves the inventory, so a full
        // inventory refuses the swap even when the new stack would have freed its own slot.
        if (!Unequip(worn)) return;
    }
    item->ItemMinus(id, 1);
    db->equipmentInfo.push_back(std::make_shared<ItemInfo>(id, 1));
    db->Save();
}

bool ItemEquipment::Unequip(std::shared_ptr<ItemInfo> worn) {
    Item* item = item_.get();
    Database* db = db_.get();
    if (!worn || !item || !db) return false;
    auto it = std::find(db->equipmentInfo.begin(), db->equipmentInfo.end(), worn);
    // Only a record that is really worn goes back; anything else would add an item from nowhere.
    if (it == db->equipmentInfo.end()) return false;
    if (!item->SlotCheck(worn->id)) {
        popup(sm_.get(), "notEnough_Slot");
        return false;
    }
    if (!item->QuantityCheckPlus(worn->id, 1)) {
        popup(sm_.get(), "max_Stack");
        return false;
    }
    item->ItemPlus(worn->id, 1);
    db->equipmentInfo.erase(it);
    db->Save();
    return true;
}

void ItemEquipment::awake() {
    db_ = Database::Instance();
    item_ = Item::Instance();
    sm_ = SM::Instance();
}

void ItemEquipment::start() {
    for (int i = 0; i < kKinds; ++i) {
        Slot* s = slotOf(content, i);
        if (!s || s->gameObject().childCount() < 4) continue;
        if (auto* img = s->gameObject().child(3)->get<eng::Image>()) img->setSpritePath(baseImage[std::size_t(i)]);
    }
}

void ItemEquipment::update() {
    if (ShownOnScreen(gameObject(), shownChain_)) Refresh(db_.get());
}

void ItemEquipment::Refresh() { Refresh(db_.get()); }

void ItemEquipment::Refresh(const Database* db) {
    for (int i = 0; i < kKinds; ++i) {
        Slot* s = slotOf(content, i);
        if (!s) continue;
        s->itemInfo = WornOfKind(db, kFirstKind + i);
        if (s->gameObject().childCount() >= 4) s->gameObject().child(3)->setActive(!s->itemInfo);
        s->Refresh();
    }
}
