#include "game/items/inventory_filter.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "game/items/slot.h"

int InventoryFilter::GroupOf(int index) {
    // The buttons were laid out in the order the stats are listed on screen, not in id order.
    switch (index) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 4;
        case 4: return 1;
        case 5: return 6;
        case 6: return 5;
        case 7: return 9;
        case 8: return 7;
        case 9: return 8;
        case 10: return 10;
        case 15: return 11;
        default: return -1;
    }
}

int InventoryFilter::GroupOfItem(int id) {
    // In 64 bits: an id far below 2000000 must not wrap into a valid group.
    return int((std::int64_t(id) - 2000000) / 100);
}

void InventoryFilter::Open() { gameObject().setActive(true); }

void InventoryFilter::Close() {
    gameObject().setActive(false);
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i)->setActive(true);
}

void InventoryFilter::Click(int index) {
    gameObject().setActive(false);
    if (!content) return;
    const int group = GroupOf(index);
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        eng::GameObject& child = *content->child(i);
        const Slot* view = child.getInChildren<Slot>(true);
        const bool shown = group >= 0 && view && view->itemInfo && GroupOfItem(view->itemInfo->id) == group;
        child.setActive(shown);
    }
}
