/*
 * Draws the item store's list as a grid of slot views and prints how full it is. start lays out
 * the views once; from then on each shown frame runs Text, then Refresh, which tops the grid up to
 * the slot limit and passes every index below it to bind. Position alone ties a view to its entry,
 * so any change in the list's order or length shows at the next pass. SlotAdd and Sort update
 * their views at once instead of waiting for that pass.
 */
#include "game/items/inventory.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/items/item.h"
#include "game/items/slot.h"

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};

Slot* viewAt(eng::GameObject* content, std::size_t i) {
    if (!content || i >= content->childCount()) return nullptr;
    return content->child(i)->getInChildren<Slot>(true);
}

}  // namespace

void Inventory::awake() {
    item_ = Item::Instance();
    db_ = Database::Instance();
}

void Inventory::start() {
    if (built_) return;
    built_ = true;
    const Item* item = item_.get();
    // Without a store the grid starts with 15 views; Refresh adds the rest once a store reports a
    // higher limit.
    const int limit = item ? item->SlotLimit() : baseSlot;
    for (int i = 0; i < limit; ++i) addView();
    Refresh();
}

void Inventory::update() {
    if (!ShownOnScreen(gameObject(), shownChain_)) return;
    Text();
    Refresh();
}

void Inventory::addView() {
    if (!content || !slot) return;
    eng::GameObject& copy = app().instantiate(slot, *content);
    if (Slot* view = copy.getInChildren<Slot>(true)) view->slotNum = Slot::kInventory;
}

void Inventory::bind(int i) {
    Slot* view = viewAt(content, std::size_t(i));
    if (!view) return;
    const Item* item = item_.get();
    // An index past the end clears the view: with 3 entries and a limit of 15, views 3 to 14 get
    // null, so a removed entry leaves no stale picture behind.
    view->itemInfo = item && std::size_t(i) < item->itemInfo.size() ? item->itemInfo[std::size_t(i)] : nullptr;
    view->Refresh();
}

void Inventory::Refresh() {
    const Item* item = item_.get();
    if (!item || !content) return;
    // The loop below also tests the template: addView adds nothing without one, so the child count
    // would never reach the limit.
    const int limit = item->SlotLimit();
    // A level raised elsewhere than the upgrade dialog (a loaded record, a developer aid) still gets
    // its views, so no owned entry is left without a place on screen.
    while (int(content->childCount()) < limit && slot) addView();
    for (int i = 0; i < limit; ++i) bind(i);
}

void Inventory::Text() {
    const Item* item = item_.get();
    if (!item) return;
    const int n = int(item->itemInfo.size());
    const int limit = item->SlotLimit();
    if (slotText) {
        // Red starts at full, not past it: 14 / 15 is white, 15 / 15 is red.
        slotText->setColor(n < limit ? kWhite : kRed);
        slotText->setText(LocalizedTerms::Inventory::slot() + " " + std::to_string(n) + " / " + std::to_string(limit));
    }
    if (stackText) stackText->setText(LocalizedTerms::Inventory::stack() + " " + std::to_string(item->StackLimit()));
}

void Inventory::SlotAdd() {
    addView();
    if (content && content->childCount() > 0) {
        if (Slot* view = viewAt(content, content->childCount() - 1)) {
            view->itemInfo = nullptr;
            view->Refresh();
        }
    }
}

void Inventory::Sort() {
    Item* item = item_.get();
    if (!item) return;
    // Null entries count as id 0. Only the shared pointers change places, so pointers to the
    // records themselves stay valid.
    std::stable_sort(item->itemInfo.begin(), item->itemInfo.end(),
                     [](const auto& a, const auto& b) { return (a ? a->id : 0) < (b ? b->id : 0); });
    if (Database* db = db_.get()) db->Save();
    for (std::size_t i = 0; i < item->itemInfo.size(); ++i) bind(int(i));
}
