/*
 * Plays the game through its own interface objects, as a person of a given play style would, and
 * records how the run went. PlayNewGame steps a headless app and calls frame() after each step;
 * frame() follows the stage every time, acts at intervals through check() and adds a table row
 * once per game minute. Most actions compare cash or item counts before and after a tap, so a
 * refused tap is not counted as a success. The facts and rows gathered this way are copied out
 * before the game is left.
 */
#include "tests/support/scripted_player.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/battle/battle_record.h"
#include "game/battle/skill_manager.h"
#include "game/battle/skill_row.h"
#include "game/battle/skill_unlock.h"
#include "game/battle/status.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_list.h"
#include "game/crafting/craft_recipe.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_list.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/item_delete.h"
#include "game/items/item_equipment.h"
#include "game/items/item_panel.h"
#include "game/items/item_use.h"
#include "game/items/potion.h"
#include "game/items/slot.h"
#include "game/progression/daily_reward.h"
#include "game/progression/playtime.h"
#include "game/progression/playtime_list.h"
#include "game/progression/prestige.h"
#include "game/progression/purchase_card.h"
#include "game/progression/quest.h"
#include "game/progression/quest_list_row.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/message.h"
#include "tests/support/signed_in.h"

namespace test_support {

namespace {

// What the running item store holds of an item, as the craft screens count it.
int ownedQuantity(int item) { return OwnedQuantity(Item::Instance(), item); }

// Shares kind 200 with the tonics (2000000 / 10000), which is why tonicTier and the Starter style
// have to tell it apart by its full id.
constexpr int kStarterItem = 2000000;
constexpr int kStatKind = 200;
constexpr int kPotionKind = 201;
// Its kind is 202, neither stat item nor potion, so the crafting rules name it by id and tonicTier
// gives it 0.
constexpr int kCatalyst = 2020000;
constexpr int kSilver = 3000009;
constexpr int kCrystal = 3000010;
constexpr int kBossStage = 50;

// Ids carry their category in the leading digits: 2000102 has kind 200 and class 2, while 3000009
// has class 3 and so is a material.
int kindOf(int id) { return id / 10000; }
int classOf(int id) { return id / 1000000; }
bool isMaterial(int id) { return classOf(id) == 3; }
bool isEquipment(int id) { return classOf(id) == 1; }

// The tier of a stat item within its line (2000100 is I, 2000102 III); 0 for anything else.
int tonicTier(int id) { return kindOf(id) == kStatKind && id != kStarterItem ? id % 100 + 1 : 0; }

// Links the stack to its table row on first use. The result can still be null, and callers skip
// such a stack.
const ItemTable* rowOf(ItemInfo& stack) {
    if (!stack.itemDB) stack.LinkRow();
    return stack.itemDB;
}

// The inventory as it stands now: a copy, since every action below may change the list.
std::vector<std::shared_ptr<ItemInfo>> stacks() {
    // Only the list is copied; the stacks are shared. A caller therefore sees quantities change as
    // it acts, and a stack dropped from the bag stays alive until the loop ends.
    Item* item = Item::Instance();
    return item ? item->itemInfo : std::vector<std::shared_ptr<ItemInfo>>{};
}

// A tap on an inventory view: what Slot::Click does for the stack the view shows.
ItemPanel* openPanel(const std::shared_ptr<ItemInfo>& stack) {
    // Returns the panel only if it is open on this very stack, so callers never press a button
    // that belongs to another item.
    SM* sm = SM::Instance();
    if (!sm || !sm->itemPanel) return nullptr;
    Slot view;
    view.slotNum = Slot::kInventory;
    view.itemInfo = stack;
    view.Click();
    return sm->itemPanel->isOpen() && sm->itemPanel->itemInfo == stack ? sm->itemPanel : nullptr;
}

// A tap on a button object of the interface, when it is shown.
bool tap(eng::GameObject* button) {
    // True means the button was pressed, not that the press achieved anything; callers that need
    // the outcome compare quantities or cash.
    if (!button || !button->activeSelf()) return false;
    if (auto* b = button->get<eng::Button>()) {
        b->click();
        return true;
    }
    return false;
}

long long materialsHeld() {
    long long n = 0;
    for (const auto& s : stacks())
        if (s && isMaterial(s->id)) n += s->quantity;
    return n;
}

// Compares the enumerators' numeric values, so the styles have to be declared in order from least
// to most active.
bool onePlaysLike(PlayStyle style, PlayStyle atLeast) { return int(style) >= int(atLeast); }

}  // namespace

const char* PlayStyleName(PlayStyle style) {
    switch (style) {
        case PlayStyle::Idle: return "idle";
        case PlayStyle::Starter: return "starter";
        case PlayStyle::Casual: return "casual";
        case PlayStyle::Engaged: return "engaged";
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return "?";
}

// The first check falls on the first frame and the first row after one minute. Adding 0.5 rounds
// to the nearest frame: 1/60 held as a float is slightly too large, so 60 / frameSeconds gives
// just under 3600 and plain truncation would yield 3599.
ScriptedPlayer::ScriptedPlayer(eng::App& app, PlayStyle style, double frameSeconds)
    : app_(app), style_(style), frameSeconds_(frameSeconds) {
    nextCheckFrame_ = 1;
    nextRowFrame_ = (long long)(60.0 / frameSeconds_ + 0.5);
}

// Call once after each app step, because all timing here is counted in frames. The stage is
// followed on every frame since it can change between two checks, and the row comes last so that
// it includes what a check on the same frame did.
void ScriptedPlayer::frame() {
    ++frames_;
    trackStage();
    if (frames_ >= nextCheckFrame_) {
        check();
        nextCheckFrame_ = frames_ + (long long)(kCheckSeconds / frameSeconds_ + 0.5);
    }
    if (frames_ >= nextRowFrame_) {
        record();
        nextRowFrame_ += (long long)(60.0 / frameSeconds_ + 0.5);
    }
}

int ScriptedPlayer::cash() const {
    const Database* db = Database::Instance();
    return db ? db->cash : 0;
}

// Books the net change since the caller read `before`: 500 falling to 450 adds 50 to the spending.
// Cash that changes outside such a pair of readings, such as during ordinary play, is in neither
// total.
void ScriptedPlayer::noteCash(int before) {
    const int now = cash();
    if (now > before) cashEarned_ += now - before;
    if (now < before) cashSpent_ += before - now;
}

// Works on stage changes only, so staying on the boss stage for many frames is one try. Going 50,
// 49, 50 makes two tries, and the first arrival at 51 afterwards sets the clearing time. Negative
// times mean that the event has not happened yet.
void ScriptedPlayer::trackStage() {
    const Database* db = Database::Instance();
    if (!db) return;
    if (db->stage != lastStage_) {
        if (db->stage == kBossStage && db->stageMax <= kBossStage && facts_.bossCleared < 0) {
            if (facts_.bossFirstSeen < 0) facts_.bossFirstSeen = gameSeconds();
            // Compares the craft count with the one saved at the previous try, so this has to run
            // before that saved count is replaced below.
            if (facts_.bossTries > 0 && facts_.crafts > craftsAtLastBossTry_) facts_.craftedBetweenBossTries = true;
            ++facts_.bossTries;
            craftsAtLastBossTry_ = facts_.crafts;
        }
        if (db->stage == kBossStage + 1 && facts_.bossCleared < 0 && facts_.bossFirstSeen >= 0)
            facts_.bossCleared = gameSeconds();
        lastStage_ = db->stage;
    }
}

// The order matters: rewards and crafting come before the items they may supply are used, and
// better gear is put on before outgrown gear is thrown away. The actions below rely on the
// Database and Item tested here.
void ScriptedPlayer::check() {
    if (!Database::Instance() || !Item::Instance()) return;
    if (style_ == PlayStyle::Idle) return;
    if (style_ == PlayStyle::Starter) {
        // The flag is set whether or not anything was used, so this style gets a single attempt,
        // at its first check.
        if (!usedStarter_) useStatItems();
        usedStarter_ = true;
        return;
    }
    claimRewards();
    // The rare products by hand first, then the machines, which work on while the player is away;
    // the hand gets what they leave.
    if (onePlaysLike(style_, PlayStyle::Engaged)) {
        craft(true);
        runMachines();
    }
    craft(false);
    useStatItems();
    wearBestGear();
    if (onePlaysLike(style_, PlayStyle::Engaged)) {
        discardOutgrownGear();
        spendCash();
    }
    // Filling the quick-slots first lets a potion that was just assigned be drunk in the same
    // check.
    keepPotions();
    drinkPotions();
    dismissMessages();
}

// Adds one row of the current state. Fields whose source does not exist keep the defaults of
// PlayRow.
void ScriptedPlayer::record() {
    const Database* db = Database::Instance();
    const Status* st = Status::Instance();
    PlayRow r;
    // Rounds to the nearest minute, so a time a hair under 60 seconds still reads as minute 1.
    r.minute = int(gameSeconds() / 60.0 + 0.5);
    if (db) {
        r.stage = db->stage;
        r.stageMax = db->stageMax;
        r.level = db->stat_Lv;
        r.cash = db->cash;
    }
    if (st) {
        r.attack = st->stat_Attack;
        r.defense = st->stat_Defense;
        r.hitRate = st->stat_HitRate;
        r.hpMax = st->stat_HpMax;
    }
    r.cashEarned = cashEarned_;
    r.cashSpent = cashSpent_;
    r.materials = materialsHeld();
    r.deaths = app_.service<BattleRecord>().deaths;
    // The maximum is taken over the recorded rows, so a peak between two minutes does not show in
    // it.
    facts_.materialsHeldMax = std::max(facts_.materialsHeldMax, r.materials);
    rows_.push_back(r);
}

std::string ScriptedPlayer::table() const {
    std::string out = std::string(PlayStyleName(style_)) + "\n";
    out += "  min stage  max   lv   atk   def   hit    hp  earned spent  cash  mats deaths\n";
    // A row takes 79 characters while its values fit their columns. The widths are minimums, so
    // larger numbers make it longer, and snprintf cuts it at the buffer's size.
    char line[160];
    for (const PlayRow& r : rows_) {
        std::snprintf(line, sizeof line, "  %3d %5d %4d %4d %5d %5d %5d %5d %7lld %5lld %5d %5lld %6lld\n", r.minute,
                      r.stage, r.stageMax, r.level, r.attack, r.defense, r.hitRate, r.hpMax, r.cashEarned, r.cashSpent,
                      r.cash, r.materials, r.deaths);
        out += line;
    }
    return out;
}

// ---------------------------------------------------------------------------------------- rewards

void ScriptedPlayer::claimRewards() {
    Database* db = Database::Instance();
    // The rows are gathered first so that Reward() runs outside the component walk; the playtime
    // rows below are handled the same way.
    std::vector<QuestListRow*> quests;
    app_.forEachComponent<QuestListRow>([&](QuestListRow* q) { quests.push_back(q); });
    for (QuestListRow* q : quests) {
        const auto info = Quest::FindInfo(*db, q->db.id);
        if (!info || info->clear || info->count < q->db.require) continue;
        // A reward that would not fit is noted and then tapped anyway. It counts as a claim only
        // if the cash moved, so a quest left unclaimed with full cash adds a refusal at each
        // check.
        if (!db->CashCheck(q->db.quantity)) ++facts_.cashFullRefusals;
        const int before = cash();
        q->Reward();
        if (cash() != before) ++facts_.questClaims;
        noteCash(before);
    }
    if (!onePlaysLike(style_, PlayStyle::Engaged)) return;

    if (Daily_Reward* daily = Daily_Reward::Instance()) {
        const DailyTable* row = daily->NextRow(*db);
        // Needs both a next row and a day not yet claimed; without the second test a refusal could
        // be counted for a reward that is not on offer.
        if (row && db->dailyReward_Check == 0) {
            if (!db->CashCheck(row->quantity)) ++facts_.cashFullRefusals;
            const int before = cash();
            daily->Reward();
            if (cash() != before) ++facts_.dailyClaims;
            noteCash(before);
        }
    }
    std::vector<PlaytimeList*> playtime;
    app_.forEachComponent<PlaytimeList>([&](PlaytimeList* p) { playtime.push_back(p); });
    for (PlaytimeList* p : playtime) {
        if (db->playtime < p->db.require || Playtime::Claimed(db->playtimeClear, p->db.id)) continue;
        if (!db->CashCheck(p->db.quantity)) ++facts_.cashFullRefusals;
        const int before = cash();
        p->Reward();
        if (cash() != before) ++facts_.playtimeClaims;
        noteCash(before);
    }
}

// ---------------------------------------------------------------------------------------- crafting

// Opens the recipe panel on the recipe's row and taps make once, when one run's materials are at
// hand (the row shows it; the player does not tap a make that would be refused).
bool ScriptedPlayer::craftOnce(int recipeId) {
    CraftList* row = nullptr;
    app_.forEachComponent<CraftList>([&](CraftList* c) {
        if (c->db.id == recipeId) row = c;
    });
    CraftRecipe* panel = CraftRecipe::Instance();
    Item* item = Item::Instance();
    if (!row || !panel || !item) return false;
    for (const Recipe_MaterialTable* m : panel->MaterialsOf(recipeId))
        if (!item->QuantityCheckMinus(m->item, m->quantity)) return false;
    // The product needs room as well as materials: a slot to lie in and space for one run's
    // quantity.
    if (!item->SlotCheck(row->db.item) || !item->QuantityCheckPlus(row->db.item, row->db.quantity)) return false;
    // The row is clicked only when the panel is not on this recipe yet, and the test that follows
    // makes sure that Make() cannot run on a different one.
    if (!panel->IsShowing(row->db)) row->Click();
    if (!panel->IsShowing(row->db)) return false;
    panel->quantity = 1;  // the keypad opens on one run
    const int held = ownedQuantity(row->db.item);
    panel->Make();
    // An unchanged count means that nothing was made. Returning false also ends the caller's loop,
    // which would otherwise repeat a refused recipe.
    if (ownedQuantity(row->db.item) == held) return false;
    ++facts_.crafts;
    facts_.made[row->db.item] += row->db.quantity;
    return true;
}

// Builds the list of recipes this style wants, sorts it by tier and makes each until materials,
// room or a cap stops it. With `rareOnly` it keeps to tonics of tier II and up and the catalyst.
void ScriptedPlayer::craft(bool rareOnly) {
    Craft* screen = Craft::Instance();
    if (!screen) return;
    const bool engaged = onePlaysLike(style_, PlayStyle::Engaged);
    // What each kind of player makes, highest tier first, so the rare materials go to the best products.
    std::vector<const Recipe_CraftTable*> wanted;
    for (const auto& r : screen->recipes) {
        const int kind = kindOf(r.item);
        const int tier = tonicTier(r.item);
        bool makes = false;
        if (kind == kStatKind) makes = engaged ? tier >= 1 && tier <= 3 : tier == 1;
        // Players below Engaged make only the potions whose id ends in 00.
        if (kind == kPotionKind) makes = engaged || r.item % 100 == 0;
        if (engaged && r.item == kCatalyst) makes = true;
        if (rareOnly && tier < 2 && r.item != kCatalyst) makes = false;
        // Tier III and the catalyst itself are exempt, since holding those back would defeat the
        // wait.
        if (engaged && tier < 3 && r.item != kCatalyst && waitsForCatalyst() && takesFromCatalyst(r.id)) makes = false;
        if (makes) wanted.push_back(&r);
    }
    // The catalyst counts as tier 0 and so comes after the tonics that need it. One made in the
    // rare pass is used by the full pass later in the same check. The stable sort keeps recipes of
    // equal tier in the screen's order.
    std::stable_sort(wanted.begin(), wanted.end(), [](const Recipe_CraftTable* a, const Recipe_CraftTable* b) {
        return tonicTier(a->item) > tonicTier(b->item);
    });
    for (const Recipe_CraftTable* r : wanted) {
        // Potions are kept at hand, not hoarded: a few are enough between two checks.
        if (kindOf(r->item) == kPotionKind && ownedQuantity(r->item) >= 10) continue;
        // The catalyst only as far as the tonics that need it can use it.
        if (r->item == kCatalyst && ownedQuantity(kCatalyst) >= 3) continue;
        // At most 50 runs per recipe and pass. The caps are tested after each run, so the last one
        // may overshoot: 9 potions and a recipe that yields 5 end at 14.
        for (int n = 0; n < 50 && craftOnce(r->id); ++n) {
            if (kindOf(r->item) == kPotionKind && ownedQuantity(r->item) >= 10) break;
            if (r->item == kCatalyst && ownedQuantity(kCatalyst) >= 3) break;
        }
    }
    if (CraftRecipe* panel = CraftRecipe::Instance(); panel && panel->canvas()) panel->canvas()->setEnabled(false);
}

// ---------------------------------------------------------------------------------------- items

void ScriptedPlayer::useStatItems() {
    // Goes through the item panel and its quantity keypad, taking a whole stack at a time.
    SM* sm = SM::Instance();
    if (!sm || !sm->itemUse) return;
    for (const auto& stack : stacks()) {
        if (!stack || stack->quantity <= 0) continue;
        const ItemTable* row = rowOf(*stack);
        if (!row || row->type_Small != kStatKind) continue;
        if (style_ == PlayStyle::Starter && stack->id != kStarterItem) continue;
        ItemPanel* panel = openPanel(stack);
        if (!panel || !tap(panel->button_Use)) continue;
        // The keypad opens on the whole stack.
        const int held = stack->quantity;
        sm->itemUse->Use();
        // A refusal is counted only if both the stack and the bag's total still show the old
        // number. Otherwise the difference is booked: a single stack of 3 used to the end adds 3
        // under its id.
        if (stack->quantity == held && ownedQuantity(stack->id) == held) ++facts_.statCapRefusals;
        else {
            ++facts_.statUses;
            facts_.used[stack->id] += held - ownedQuantity(stack->id);
        }
        sm->itemUse->Close();
        panel->Close();
    }
}

// Puts on anything of a higher tier than what is worn of the same kind. The worn piece is looked
// up again for each stack, so tiers 1, 2 and 3 lying in the bag in that order are put on in turn
// and the best stays.
void ScriptedPlayer::wearBestGear() {
    for (const auto& stack : stacks()) {
        if (!stack || !isEquipment(stack->id)) continue;
        const ItemTable* row = rowOf(*stack);
        if (!row) continue;
        const auto worn = ItemEquipment::WornOfKind(Database::Instance(), row->type_Small);
        // An equal tier is not worth a change. With nothing worn, or a worn piece without a table
        // row, the new piece is tried.
        if (worn && worn->itemDB && worn->itemDB->tier >= row->tier) continue;
        ItemPanel* panel = openPanel(stack);
        if (!panel) continue;
        if (tap(panel->button_Equip)) ++facts_.equips;
        panel->Close();
    }
}

void ScriptedPlayer::discardOutgrownGear() {
    SM* sm = SM::Instance();
    if (!sm || !sm->itemDelete) return;
    for (const auto& stack : stacks()) {
        if (!stack || !isEquipment(stack->id)) continue;
        const ItemTable* row = rowOf(*stack);
        if (!row) continue;
        const auto worn = ItemEquipment::WornOfKind(Database::Instance(), row->type_Small);
        // The counterpart of the test in wearBestGear, except that an equal tier goes too: with
        // tier 2 worn, a spare of tier 2 or 1 is discarded and one of tier 3 is kept.
        if (!worn || !worn->itemDB || worn->itemDB->tier < row->tier) continue;
        ItemPanel* panel = openPanel(stack);
        if (!panel || !tap(panel->button_Delete)) continue;
        sm->itemDelete->Delete();  // the keypad opens on the whole stack
        ++facts_.discards;
        sm->itemDelete->Close();
        panel->Close();
    }
}

void ScriptedPlayer::keepPotions() {
    Database* db = Database::Instance();
    for (const auto& stack : stacks()) {
        if (!stack || kindOf(stack->id) != kPotionKind) continue;
        const ItemTable* row = rowOf(*stack);
        if (!row) continue;
        // An item that restores no HP rate is taken to belong in the MP slot. Strength is judged
        // by id, so 2010002 replaces 2010001 in the same slot but not the other way round.
        const int current = row->hpRateRecover != 0 ? db->potionHP : db->potionMP;
        // The quick-slot keeps the strongest potion held; an empty or used-up one is refilled.
        if (current != 0 && ownedQuantity(current) > 0 && current >= stack->id) continue;
        ItemPanel* panel = openPanel(stack);
        if (!panel) continue;
        tap(panel->button_Potion_Equip);
        panel->Close();
    }
}

void ScriptedPlayer::drinkPotions() {
    Database* db = Database::Instance();
    const Status* st = Status::Instance();
    if (!st) return;
    std::vector<Potion*> slots;
    app_.forEachComponent<Potion>([&](Potion* p) { slots.push_back(p); });
    for (Potion* p : slots) {
        // Low means strictly under half. Doubling the current value avoids the loss of integer
        // division: 50 of 101 counts as low, whereas comparing 50 with 101 / 2 would not.
        const bool low = p->isHp() ? db->stat_Hp * 2 < st->stat_HpMax : db->stat_Mp * 2 < st->stat_MpMax;
        if (!low || p->cooling || p->assigned() == 0) continue;
        const int held = ownedQuantity(p->assigned());
        p->PotionUse();
        // Counts a potion only if the stock fell, so a use that was refused leaves the number
        // alone.
        if (ownedQuantity(p->assigned()) < held) ++facts_.potions;
    }
}

// ---------------------------------------------------------------------------------------- engaged

// The machines and the tier-I tonics eat the common materials as fast as they drop. While a tier-III
// tonic waits only for its catalyst, what takes the catalyst's materials waits until it is made.
bool ScriptedPlayer::waitsForCatalyst() const {
    // Turns false as soon as one catalyst is held, which lets the recipes and machines that were
    // held back start again.
    return ownedQuantity(kCatalyst) == 0 && ownedQuantity(kCrystal) >= 2 && ownedQuantity(kSilver) >= 4;
}

// True if the recipe shares at least one material with a recipe for the catalyst. A catalyst
// recipe is not compared with itself, or it would share everything and hold itself back.
bool ScriptedPlayer::takesFromCatalyst(int recipeId) const {
    CraftRecipe* panel = CraftRecipe::Instance();
    Craft* screen = Craft::Instance();
    if (!panel || !screen) return false;
    for (const auto& r : screen->recipes) {
        if (r.item != kCatalyst || r.id == recipeId) continue;
        for (const Recipe_MaterialTable* m : panel->MaterialsOf(recipeId))
            for (const Recipe_MaterialTable* c : panel->MaterialsOf(r.id))
                if (m->item == c->item) return true;
    }
    return false;
}

void ScriptedPlayer::runMachines() {
    Database* db = Database::Instance();
    CraftRecipe* panel = CraftRecipe::Instance();
    if (!panel) return;
    // Read once before the loop, so every machine follows the same decision even if collecting
    // from one changes the stock.
    const bool wantCatalyst = waitsForCatalyst();
    std::vector<MachineList*> rows;
    app_.forEachComponent<MachineList>([&](MachineList* m) { rows.push_back(m); });
    for (MachineList* m : rows) {
        // Only the machines of products this player makes by hand, and only once open.
        const int kind = kindOf(m->db.item);
        if (kind != kStatKind && kind != kPotionKind) continue;
        const auto info = Machine::FindInfo(*db, m->db.id);
        if (!info || info->lockCount < Machine::unlockCount) continue;
        // The machine row's id is looked up as a recipe id here, so the two tables have to number
        // the same product alike.
        const bool pause = wantCatalyst && takesFromCatalyst(m->db.id);
        const auto running = Machine::FindListInfo(*db, m->db.id);
        if (!running) {
            if (pause) continue;
            m->Auto();  // starts a run that repeats by itself
            if (Machine::FindListInfo(*db, m->db.id)) ++facts_.machineRuns;
            continue;
        }
        // Auto() is a toggle, so it is pressed only when the switch is in the wrong position: on
        // while pausing, or off while not. In the other two cases a press would undo the right
        // setting.
        if (running->auto_ == pause) m->Auto();  // the auto switch, off while paused, on again after
        if (running->quantity > 0) m->Click();   // collects what it made
    }
}

// Buys a skill if none is owned yet, then puts the remaining cash into single card draws.
void ScriptedPlayer::spendCash() {
    Database* db = Database::Instance();
    SkillManager* skills = SkillManager::Instance();
    // A skill first, the cheapest locked one, then cards.
    if (skills) {
        std::vector<SkillRow*> rows;
        app_.forEachComponent<SkillRow>([&](SkillRow* r) { rows.push_back(r); });
        // Lowest id first, which is how the cheapest is chosen. The loop ends at the first row
        // whatever happens there, so a check unlocks one skill at most.
        std::sort(rows.begin(), rows.end(), [](SkillRow* a, SkillRow* b) { return a->id < b->id; });
        const bool ownsOne = std::any_of(rows.begin(), rows.end(), [](SkillRow* r) {
            return SkillManager::OwnedLv(Database::Instance(), r->id) > 0;
        });
        for (SkillRow* r : rows) {
            if (ownsOne) break;
            // The id is tested before it indexes the price table, so the order of these two
            // conditions matters.
            if (!SkillManager::ValidId(r->id) || db->cash < SkillUnlock::kPrices[r->id]) break;
            const int before = cash();
            r->Unlock();
            // Unlocking takes two taps, one on the row and one in the popup. The cash is compared
            // only after both.
            if (skills->unlockPopup)
                if (auto* unlock = skills->unlockPopup->get<SkillUnlock>()) unlock->Unlock();
            if (cash() < before) ++facts_.skillsUnlocked;
            noteCash(before);
            break;
        }
    }
    PurchaseCard* cards = nullptr;
    app_.forEachComponent<PurchaseCard>([&](PurchaseCard* p) { cards = p; });
    while (cards && db->cash >= PurchaseCard::kPrice_1) {
        const int before = cash();
        cards->Buy_1();
        noteCash(before);
        // Stops when a purchase took no cash. Without this a refused draw would leave the loop
        // condition true forever.
        if (cash() >= before) break;
        ++facts_.cardsDrawn;
        if (cards->cardResultPanel) cards->cardResultPanel->setActive(false);  // its close button
    }
}

void ScriptedPlayer::dismissMessages() {
    if (SM* sm = SM::Instance(); sm && sm->message) sm->message->Close();
}

// ---------------------------------------------------------------------------------------- a game

PlayedGame PlayNewGame(PlayStyle style, std::uint32_t seed, int minutes) {
    // Has to agree with the frame count below, which takes 60 frames to a second.
    constexpr float kFrame = 1.0f / 60.0f;
    eng::App app(eng::App::headless({.frameSeconds = kFrame, .seed = seed}));
    // A fresh memory store per call keeps one game's saved progress out of the next.
    app.setService<eng::KeyValueStore>(std::make_shared<eng::MemoryStore>());
    signInBeforeScenes(app);
    PlayedGame out;
    // If the game does not start, the caller gets an empty result without rows.
    if (!StartGame(app)) return out;
    ScriptedPlayer player(app, style, kFrame);
    // Ten minutes make 36000 frames. The cast comes first so that the whole product is computed in
    // 64 bits.
    const long long frames = (long long)minutes * 60 * 60;
    for (long long i = 0; i < frames; ++i) {
        app.step();
        player.frame();
    }
    // Everything is collected before LeaveGame, while the game's instances can still be asked.
    out.rows = player.rows();
    out.facts = player.facts();
    out.table = player.table();
    if (Prestige* p = Prestige::Instance()) out.prestigePoints = p->CalcPrestigePoint();
    if (const Database* db = Database::Instance()) out.prestigeCount = db->prestigeCount;
    // The text lists the bag and then the worn pieces by id, for example "2000100x3 3000009x12 |
    // worn 1000000".
    for (const auto& s : stacks())
        if (s) out.bag += std::to_string(s->id) + "x" + std::to_string(s->quantity) + " ";
    out.bag += "| worn";
    if (const Database* db = Database::Instance())
        for (const auto& w : db->equipmentInfo)
            if (w) out.bag += " " + std::to_string(w->id);
    LeaveGame(app);
    return out;
}

}  // namespace test_support
