/*
 * Drives one recipe row: start fills in the icon, name and option text, update keeps the craftable
 * label current, and Click toggles the shared recipe panel. The row's recipe must be set before
 * start, which reads it once.
 */
#include "game/crafting/craft_list.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/crafting/craft_recipe.h"
#include "game/crafting/product_option_text.h"
#include "game/data/localized_terms.h"
#include "game/items/item.h"
#include "game/items/slot.h"

namespace {
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kDarkGrey = eng::Color::fromBytes(68, 68, 68, 255);

eng::Label* labelAt(const eng::GameObject& o, std::size_t i) {
    eng::GameObject* c = o.child(i);
    return c ? c->get<eng::Label>() : nullptr;
}
}  // namespace

void CraftList::start() {
    eng::GameObject& o = gameObject();
    if (Slot* slot = o.getInChildren<Slot>(true)) {
        slot->itemInfo = std::make_shared<ItemInfo>(db.item, 0);
        slot->Refresh();
    }
    if (auto* name = labelAt(o, 1)) name->setText(TranslateTerm(TermKeys::itemName(db.item)));
    if (auto* option = labelAt(o, 2)) {
        const ItemTable* row = ProductRow(item_.get(), db.item);
        option->setText(row ? ProductOptionText(*row) : std::string());
    }
    // If the panel is absent or has no lines for this recipe, the list stays empty and update
    // leaves the state label alone.
    if (const CraftRecipe* panel = recipePanel_.get()) materials_ = panel->MaterialsOf(db.id);
}

void CraftList::awake() {
    item_ = HandleOf(Item::Instance());
    recipePanel_ = CraftRecipe::Instance();
}

void CraftList::update() {
    // Only the label changes; a hidden row or screen has nothing to show.
    if (materials_.empty() || !ShownOnScreen(gameObject(), shownChain_)) return;
    eng::Label* state = labelAt(gameObject(), 3);
    const Item* item = item_.get();
    if (!state || !item) return;
    // The first material that falls short settles the label; only a full pass through the list
    // reaches the "can craft" text.
    for (const Recipe_MaterialTable* line : materials_) {
        if (!item->QuantityCheckMinus(line->item, line->quantity)) {
            state->setText(LocalizedTerms::Craft::craft_Not());
            state->setColor(kRed);
            return;
        }
    }
    state->setText(LocalizedTerms::Craft::craft_Can());
    state->setColor(kDarkGrey);
}

void CraftList::Click() {
    CraftRecipe* panel = recipePanel_.get();
    eng::Canvas* canvas = panel ? panel->canvas() : nullptr;
    if (!canvas) return;
    // Has to be asked before RecipeList, which makes this row the shown one.
    if (panel->IsShowing(db)) {
        canvas->setEnabled(false);
        return;
    }
    panel->RecipeList(db);
    // Enabled in the same call as the fill, because the panel's update drops its recipe whenever
    // it finds the canvas disabled.
    canvas->setEnabled(true);
}
