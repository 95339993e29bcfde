/*
 * Fills one material line and keeps its "owned / needed" text current: the icon and name are set
 * once in start, while both counts are worked out again in every update from the item store and
 * the parent panel's quantity. A click searches the craft screen's rows for a recipe that produces
 * this material and hands it to the panel.
 */
#include "game/crafting/craft_recipe_list.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_list.h"
#include "game/crafting/craft_recipe.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/slot.h"

namespace {
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kDarkGrey = eng::Color::fromBytes(68, 68, 68, 255);
}  // namespace

void CraftRecipeList::start() {
    eng::GameObject& o = gameObject();
    if (Slot* slot = o.getInChildren<Slot>(true)) {
        slot->itemInfo = std::make_shared<ItemInfo>(db.item, 0);
        slot->Refresh();
    }
    if (o.childCount() > 1)
        if (auto* name = o.child(1)->get<eng::Label>()) name->setText(TranslateTerm(TermKeys::itemName(db.item)));
}

void CraftRecipeList::awake() {
    item_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
    recipePanel_ = CraftRecipe::Instance();
}

void CraftRecipeList::update() {
    eng::GameObject& o = gameObject();
    if (o.childCount() < 3) return;
    auto* text = o.child(2)->get<eng::Label>();
    if (!text) return;
    const CraftRecipe* panel = o.getInParent<CraftRecipe>();
    const std::int64_t owned = OwnedQuantity(item_.get(), db.item);
    // Widened to 64 bits before the multiplication, so a large run count cannot overflow: 3 per
    // run at 4 runs shows 12. Without a parent panel the line shows the need of a single run.
    const std::int64_t needed = std::int64_t(db.quantity) * (panel ? panel->quantity : 1);
    text->setText(std::to_string(owned) + " / " + std::to_string(needed));
    text->setColor(owned < needed ? kRed : kDarkGrey);
}

void CraftRecipeList::Click() {
    SM* sm = sm_.get();
    CraftRecipe* panel = recipePanel_.get();
    if (!sm || !VELLUM_WIRED(sm->craft, SM::kOwner) || !sm->craft->content || !panel) return;
    // Copied first: the panel destroys this line as it refills.
    const int material = db.item;
    eng::GameObject& rows = *sm->craft->content;
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
        const CraftList* row = rows.child(i)->get<CraftList>();
        if (row && row->db.item == material) panel->RecipeList(row->db);
    }
}
