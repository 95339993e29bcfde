/*
 * Shows one machine's recipe and starts its runs. RecipeList stores the recipe and builds its
 * material lines, update limits the run count to the machine's capacity and refreshes the texts,
 * and Make takes the materials and writes the run into the saved records. The selection in
 * productDB lasts only while the panel's canvas is enabled, so a caller of RecipeList must enable
 * the canvas before the next update. Machine rows call the three-argument Make directly, which
 * leaves the selection alone.
 */
#include "game/crafting/machine_recipe.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_recipe_list.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/tables/d_recipe_material.h"
#include "game/items/item.h"
#include "game/items/item_delete.h"
#include "game/items/item_panel.h"
#include "game/items/item_use.h"
#include "game/items/slot.h"
#include "game/ui/keypad.h"
#include "game/ui/message.h"
#include "game/ui/sfx.h"

namespace {

using Terms = LocalizedTerms::Machine;

// The count is checked before the child is fetched, so a missing parent or a shorter layout gives
// null and the text is skipped.
eng::Label* labelAt(eng::GameObject* parent, std::size_t index) {
    if (!parent || parent->childCount() <= index) return nullptr;
    return parent->child(index)->getInChildren<eng::Label>(true);
}

int ownedQuantity(const Item* item, int id) {
    const ItemInfo* entry = item ? item->Find(id) : nullptr;
    return entry ? entry->quantity : 0;
}

// The shared pointer from FindInfo ends with this expression. The raw pointer is valid only while
// the database's own list holds the record, so it should be used at once and not stored.
const MachineInfo* infoOf(const Database* db, int id) { return db ? Machine::FindInfo(*db, id).get() : nullptr; }

}  // namespace

MachineRecipe::MachineRecipe(std::vector<Recipe_MaterialTable> rows) : materialDB(std::move(rows)), rowsGiven_(true) {}

void MachineRecipe::awake() {
    if (SM* sm = SM::Instance(); sm && VELLUM_WIRED(sm->machine, SM::kOwner)) machine_ = HandleOf(sm->machine);
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
    sfx_ = HandleOf(SFX::Instance());
    if (rowsGiven_) return;
    D_recipe_Material::ForEachRow([this](const D_recipe_Material& row) { AddMaterialRow(row); });
}

void MachineRecipe::AddMaterialRow(const D_recipe_Material& row) {
    materialDB.emplace_back(row.GetId(), row.GetItem(), row.GetQuantity());
}

eng::Canvas* MachineRecipe::canvas() const { return gameObject().get<eng::Canvas>(); }

bool MachineRecipe::isOpen() const {
    const eng::Canvas* c = canvas();
    return c && c->enabled();
}

void MachineRecipe::setKeypadText(int n) {
    if (keypad && keypad->inputField) keypad->inputField->setText(std::to_string(n));
}

void MachineRecipe::RecipeList(const Recipe_CraftTable& recipe) {
    productDB = recipe;
    setKeypadText(1);
    if (content)
        for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i)->destroy();
    if (recipeMain) {
        if (auto* slot = recipeMain->getInChildren<Slot>(true)) {
            slot->itemInfo = std::make_shared<ItemInfo>(recipe.item, 0);
            slot->Refresh();
        }
        if (auto* name = labelAt(recipeMain, 1))
            name->setText(TranslateTerm("Item/item_" + std::to_string(recipe.item) + "_Name"));
    }
    if (!content || !recipeList) return;
    for (const Recipe_MaterialTable& m : materialDB) {
        if (m.id != recipe.id) continue;
        auto& line = app().instantiate(recipeList, *content);
        if (auto* view = line.get<MachineRecipeList>()) view->db = m;
    }
}

void MachineRecipe::update() {
    if (productDB) {
        const MachineInfo* info = infoOf(db_.get(), productDB->id);
        const int timeLevel = info ? info->time : 0, capLevel = info ? info->quantity : 0;
        const int cap = Machine::Capacity(capLevel);
        const int c = keypad ? keypad->count : 1;
        // With a capacity of 20, an entry of 35 becomes 20 and the keypad text is rewritten to
        // match. An entry below 1 counts as one run, but the text is left as it is.
        if (c >= 1 && c <= cap) {
            quantity = c;
        } else if (c > cap) {
            quantity = cap;
            setKeypadText(cap);
        } else {
            quantity = 1;
        }
        const int cycle = Machine::CycleSeconds(*productDB, timeLevel);
        if (machineTimeText) machineTimeText->setText(Terms::machine_Time() + " " + Machine::ClockText(cycle));
        if (machineQuantityText) machineQuantityText->setText(Terms::machine_Quantity() + " " + std::to_string(cap));
        // Levels are stored from 0 and shown from 1, so a machine without upgrades reads "Lv.1".
        if (auto* l = labelAt(recipeMain, 5))
            l->setText(Terms::machine_Time() + " Lv." + std::to_string(timeLevel + 1));
        if (auto* l = labelAt(recipeMain, 6))
            l->setText(Terms::machine_Quantity() + " Lv." + std::to_string(capLevel + 1));
    }
    const Machine* machine = machine_.get();
    eng::Canvas* own = canvas();
    // The panel has a canvas of its own, so it must be closed here when the machine screen is
    // hidden. This comes before the next check so that the selection is dropped in the same pass.
    if (own && machine && !machine->shown()) own->setEnabled(false);
    if (own && !own->enabled()) productDB.reset();
    if (auto* held = labelAt(recipeMain, 2))
        held->setText(Terms::machine_Held() + " " +
                      std::to_string(productDB ? ownedQuantity(item_.get(), productDB->item) : 0));
}

void MachineRecipe::Make() {
    // quantity is the value limited by the latest update, not the raw keypad entry.
    if (productDB) Make(*productDB, quantity, false);
}

bool MachineRecipe::blockedByItemWindows(int item) const {
    // A stack open in the item panel or its dialogs may be used or discarded in the same moment;
    // taking it here would leave those windows acting on a stack that changed under them.
    const SM* sm = sm_.get();
    if (!sm || !sm->itemPanel) return false;
    const auto& shown = sm->itemPanel->itemInfo;
    const Item* store = item_.get();
    // The pointers are compared, not just the ids: the panel blocks a run only while it shows the
    // very stack that the store holds now.
    if (!shown || shown->id != item || !store || store->Find(item) != shown.get()) return false;
    const bool dialog = (sm->itemDelete && sm->itemDelete->gameObject().activeInHierarchy()) ||
                        (sm->itemUse && sm->itemUse->gameObject().activeInHierarchy());
    return sm->itemPanel->isOpen() || dialog;
}

void MachineRecipe::Make(const Recipe_CraftTable& recipe, int runs, bool automatic) {
    Item* store = item_.get();
    Database* db = db_.get();
    // From here on the order matters: add up the needs, check them all, and only then take
    // materials and write the record. A refusal therefore leaves nothing half done.
    if (!store || !db || runs < 1) return;

    // The needs are summed per material before anything is checked or taken: a recipe that lists one
    // material on two lines must find the whole amount, or a run could start half paid.
    std::vector<std::pair<int, std::int64_t>> takes;
    bool short_ = false;
    for (const Recipe_MaterialTable& m : materialDB) {
        if (m.id != recipe.id) continue;
        if (blockedByItemWindows(m.item)) {
            short_ = true;
            break;
        }
        const std::int64_t need = std::int64_t(runs) * m.quantity;
        // Two lines of 2 and 3 of the same item at 4 runs merge into one need of 8 + 12 = 20.
        auto same = std::find_if(takes.begin(), takes.end(), [&](const auto& t) { return t.first == m.item; });
        if (same == takes.end()) takes.emplace_back(m.item, need);
        else same->second += need;
    }
    for (const auto& [item, need] : takes) {
        if (short_) break;
        // The int limit is tested first, so the cast is reached only by values that fit.
        short_ = need > std::numeric_limits<int>::max() || !store->QuantityCheckMinus(item, int(need));
    }
    if (short_) {
        // Automatic starts fail silently, since the rows' restart routine tries every second and
        // would repeat the notice each time.
        if (!automatic)
            if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup("notEnough_Item");
        return;
    }
    for (const auto& [item, n] : takes) store->ItemMinus(item, int(n));
    if (SFX* sfx = sfx_.get()) sfx->Play_Machine();

    const MachineInfo* info = Machine::FindInfo(*db, recipe.id).get();
    const int cycle = Machine::CycleSeconds(recipe, info ? info->time : 0);
    // An existing record only gets a new remaining time and keeps its held units and auto-repeat
    // setting. A new one is given runs - 1, because the first run begins at once: 5 runs leave 4
    // to follow.
    if (auto record = Machine::FindListInfo(*db, recipe.id)) record->time = cycle;
    else db->machineListInfo.push_back(std::make_shared<MachineListInfo>(recipe.id, runs - 1, cycle, 0, automatic));
    if (!automatic) setKeypadText(1);
    db->Save();
    // Closing the canvas makes the panel's next update clear productDB. An automatic start leaves
    // the panel and its keypad untouched, as the player may be using them for another machine.
    if (!automatic)
        if (eng::Canvas* own = canvas()) own->setEnabled(false);
}
