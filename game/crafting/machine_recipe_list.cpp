/*
 * Shows one material line: the icon and name are set once at start, while the owned and needed
 * counts are rebuilt every frame. `db` must be filled before start runs, since nothing here
 * redraws the icon or name later. The panel found among the parents supplies the run count.
 */
#include "game/crafting/machine_recipe_list.h"

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/crafting/machine_recipe.h"
#include "game/data/localized_terms.h"
#include "game/items/item.h"
#include "game/items/slot.h"

namespace {

eng::Label* labelAt(eng::GameObject& o, std::size_t index) {
    eng::GameObject* c = o.child(index);
    return c ? c->getInChildren<eng::Label>(true) : nullptr;
}

}  // namespace

void MachineRecipeList::start() {
    panel_ = gameObject().getInParent<MachineRecipe>();
    if (auto* slot = gameObject().getInChildren<Slot>(true)) {
        slot->itemInfo = std::make_shared<ItemInfo>(db.item, 0);
        slot->Refresh();
    }
    if (auto* name = labelAt(gameObject(), 1))
        name->setText(TranslateTerm("Item/item_" + std::to_string(db.item) + "_Name"));
}

void MachineRecipeList::awake() { item_ = HandleOf(Item::Instance()); }

void MachineRecipeList::update() {
    const Item* store = item_.get();
    const ItemInfo* entry = store ? store->Find(db.item) : nullptr;
    const std::int64_t owned = entry ? entry->quantity : 0;
    // Widened before multiplying so large counts cannot overflow an int; 3 per run at 4 runs needs
    // 12, and without a panel one run is assumed.
    const std::int64_t needed = std::int64_t(db.quantity) * (panel_ ? panel_->quantity : 1);
    if (auto* text = labelAt(gameObject(), 2)) {
        text->setText(std::to_string(owned) + " / " + std::to_string(needed));
        if (owned < needed) text->setColor({1, 0, 0, 1});
        else text->setColorBytes(darkGrey, darkGrey, darkGrey);
    }
}
