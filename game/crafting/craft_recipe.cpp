/*
 * Shows one recipe and trades owned materials for its product. RecipeList records the recipe and
 * builds the view; update takes the run count from the keypad and forgets the recipe once the
 * canvas is off; Make works from those two members. Make finishes its checks on materials, slot
 * and stack before it first changes the item store.
 */
#include "game/crafting/craft_recipe.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_recipe_list.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/data/tables/d_recipe_material.h"
#include "game/items/item.h"
#include "game/items/slot.h"
#include "game/ui/keypad.h"
#include "game/ui/message.h"
#include "game/ui/sfx.h"

namespace {

// Crafting brings a machine this far towards its unlock; the rest must be bought.
constexpr int kCraftUnlockCap = 50;
// Counts are worked out in 64 bits and compared with this before they are narrowed to the int the
// item store takes.
constexpr std::int64_t kMaxCount = std::numeric_limits<int>::max();

void popup(SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup(key);
}

void resetKeypad(Keypad* keypad) {
    if (keypad && keypad->inputField) keypad->inputField->setText("1");
}

}  // namespace

int OwnedQuantity(const Item* item, int itemId) {
    const ItemInfo* owned = item ? item->Find(itemId) : nullptr;
    return owned ? owned->quantity : 0;
}

CraftRecipe::CraftRecipe() { setExecutionOrder(kExecutionOrder); }

// Counting the lines as loaded stops awake from adding the table's rows to them.
CraftRecipe::CraftRecipe(std::vector<Recipe_MaterialTable> lines) : materialDB(std::move(lines)), loaded_(true) {
    setExecutionOrder(kExecutionOrder);
}

void CraftRecipe::awake() {
    if (SM* sm = SM::Instance(); sm && VELLUM_WIRED(sm->craft, SM::kOwner)) craft_ = HandleOf(sm->craft);
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
    sfx_ = HandleOf(SFX::Instance());
    // Comes after the handles are taken, so a panel built from given lines still gets them.
    if (loaded_) return;
    loaded_ = true;
    D_recipe_Material::ForEachRow([this](const D_recipe_Material& row) { AddMaterialRow(row); });
}

void CraftRecipe::AddMaterialRow(const D_recipe_Material& row) {
    materialDB.emplace_back(row.GetId(), row.GetItem(), row.GetQuantity());
}

// The pointers hold only while materialDB does not grow, so AddMaterialRow belongs to loading,
// before anyone asks for lines.
std::vector<const Recipe_MaterialTable*> CraftRecipe::MaterialsOf(int id) const {
    std::vector<const Recipe_MaterialTable*> lines;
    for (const Recipe_MaterialTable& line : materialDB)
        if (line.id == id) lines.push_back(&line);
    return lines;
}

eng::Canvas* CraftRecipe::canvas() const { return gameObject().get<eng::Canvas>(); }

bool CraftRecipe::IsShowing(const Recipe_CraftTable& recipe) const {
    return productDB && productDB->id == recipe.id && productDB->item == recipe.item;
}

void CraftRecipe::RecipeList(const Recipe_CraftTable& recipe) {
    productDB = recipe;
    resetKeypad(keypad);
    if (content) {
        // Counting upward works only as long as destroy leaves the child list unchanged during the
        // loop.
        for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i)->destroy();
    }
    if (recipeMain) {
        if (Slot* slot = recipeMain->getInChildren<Slot>(true)) {
            slot->itemInfo = std::make_shared<ItemInfo>(recipe.item, 0);
            slot->Refresh();
        }
        if (recipeMain->childCount() > 1)
            if (auto* name = recipeMain->child(1)->get<eng::Label>())
                name->setText(TranslateTerm(TermKeys::itemName(recipe.item)));
    }
    // Tested after the product part, so a panel without a line template still shows its icon and
    // name.
    if (!content || !recipeList) return;
    for (const Recipe_MaterialTable* line : MaterialsOf(recipe.id)) {
        eng::GameObject& made = app().instantiate(recipeList, *content);
        if (auto* view = made.get<CraftRecipeList>()) view->db = *line;
    }
}

void CraftRecipe::update() {
    // A missing keypad or a count below 2, zero and negatives included, means one run, so Make
    // never works with less.
    quantity = keypad && keypad->count >= 2 ? keypad->count : 1;

    eng::Canvas* own = canvas();
    // Leaving the craft screen closes the panel, so it never reappears on a stale recipe.
    if (const Craft* craft = craft_.get(); own && craft && !ShownOnScreen(craft->gameObject())) own->setEnabled(false);
    // Runs after the closing above, so leaving the craft screen clears the recipe in the same
    // frame and Make then does nothing.
    if (!own || !own->enabled()) productDB.reset();

    if (recipeMain && recipeMain->childCount() > 2) {
        if (auto* held = recipeMain->child(2)->get<eng::Label>())
            held->setText(LocalizedTerms::Craft::craft_Held() + " " +
                          std::to_string(productDB ? OwnedQuantity(item_.get(), productDB->item) : 0));
    }
}

void CraftRecipe::Make() {
    if (!productDB) return;
    Item* item = item_.get();
    if (!item) return;
    // A copy, so the steps below do not depend on productDB staying set while other systems are
    // called.
    const Recipe_CraftTable r = *productDB;
    const std::int64_t runs = quantity;

    // The needs are summed per material before checking: a recipe listing one material twice must
    // not pass each line alone and then run short half-way through the taking.
    std::vector<std::pair<int, std::int64_t>> needs;
    // With lines of 3 and 2 of one material and 4 runs, the single need is 12 + 8 = 20. An owner
    // of 15 would pass each line alone but fails the sum.
    for (const Recipe_MaterialTable* line : MaterialsOf(r.id)) {
        const std::int64_t n = runs * line->quantity;
        auto same = std::find_if(needs.begin(), needs.end(), [&](const auto& e) { return e.first == line->item; });
        if (same == needs.end()) needs.emplace_back(line->item, n);
        else same->second += n;
    }
    for (const auto& [material, n] : needs) {
        // The limit is tested first, so the cast to int cannot cut the number short.
        if (n > kMaxCount || !item->QuantityCheckMinus(material, int(n))) return popup(sm_.get(), "notEnough_Item");
    }
    if (!item->SlotCheck(r.item)) return popup(sm_.get(), "notEnough_Slot");
    const std::int64_t made = runs * r.quantity;
    if (made > kMaxCount || !item->QuantityCheckPlus(r.item, int(made))) return popup(sm_.get(), "max_Stack");

    // Nothing refuses from here on: the materials go, then the product comes.
    for (const auto& [material, n] : needs) item->ItemMinus(material, int(n));
    item->ItemPlus(r.item, int(made));
    resetKeypad(keypad);
    if (r.item == progress::kTutorialTonicItem) progress::TutorialProcess(progress::kTutorialCraftTonic);

    if (Database* db = db_.get()) {
        // The machine is matched by the recipe's id, not the product's item id, and only the first
        // match advances.
        for (const auto& machine : db->machineInfo) {
            if (!machine || machine->id != r.id) continue;
            // A machine at 48 that gains 5 stops at 50. The outer test leaves one already at 60
            // alone; the minimum by itself would pull it back to 50.
            if (machine->lockCount < kCraftUnlockCap)
                machine->lockCount = int(std::min<std::int64_t>(kCraftUnlockCap, machine->lockCount + made));
            break;
        }
        // Saved once, after both the items and the unlock count have changed, and also when no
        // machine matched.
        db->Save();
    }
    if (SFX* sfx = sfx_.get()) sfx->Play_Craft();
    if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->PopupShorts("craft_Complete");
}
