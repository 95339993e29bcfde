/*
 * Runs one machine row: start fills in the fixed parts and launches the restart routine, and
 * update draws the changing parts from the saved records. Taps change those records directly when
 * collecting, toggling or buying, and then save. Starting a run is left to the recipe panel's
 * Make, which is called from Auto, from Click after a collection and from AutoRestartLoop. Between
 * changes of the record's remaining time, a local clock moves the progress bar on.
 */
#include "game/crafting/machine_list.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_recipe.h"
#include "game/crafting/machine_timer.h"
#include "game/crafting/product_option_text.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item.h"
#include "game/items/slot.h"
#include "game/ui/message.h"

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
// Each kind covers 100 ids: 2010000 to 2010099 are HP potions, 2010100 to 2010199 are MP potions.
constexpr int kHpPotionFirst = 2010000, kMpPotionFirst = 2010100, kPotionKindSize = 100;

eng::GameObject* childAt(eng::GameObject& o, std::size_t index) { return o.child(index); }

template <class T>
T* at(eng::GameObject* o, std::size_t index) {
    eng::GameObject* c = o ? childAt(*o, index) : nullptr;
    return c ? c->get<T>() : nullptr;
}

// Unlike at, this also finds a label nested below the child.
eng::Label* labelAt(eng::GameObject* o, std::size_t index) {
    eng::GameObject* c = o ? childAt(*o, index) : nullptr;
    return c ? c->getInChildren<eng::Label>(true) : nullptr;
}

void showIcon(Slot* slot, int item) {
    if (!slot) return;
    slot->itemInfo = std::make_shared<ItemInfo>(item, 0);
    slot->Refresh();
}

std::string nameOf(int item) { return TranslateTerm("Item/item_" + std::to_string(item) + "_Name"); }

// Without a wired message window the notice is dropped silently. Returning void lets callers
// refuse and leave in one statement.
void popup(SM* sm, const char* key, bool shortNotice = false) {
    if (!sm || !VELLUM_WIRED(sm->message, SM::kOwner)) return;
    if (shortNotice) sm->message->PopupShorts(key);
    else sm->message->Popup(key);
}

}  // namespace

void MachineList::awake() {
    timer_ = gameObject().get<MachineTimer>();
    data_ = HandleOf(Database::Instance());
    store_ = HandleOf(Item::Instance());
    sm_ = HandleOf(SM::Instance());
    analytics_ = HandleOf(Singleton<AnalyticsReports>::Instance());
}

MachineRecipe* MachineList::recipePanel() const {
    SM* sm = sm_.get();
    return sm && sm->machine ? sm->machine->recipePanel() : nullptr;
}

void MachineList::start() {
    eng::GameObject& row = gameObject();
    const Database* data = data_.get();
    const auto info = data ? Machine::FindInfo(*data, db.id) : nullptr;
    const int cycle = Machine::CycleSeconds(db, info ? info->time : 0);

    showIcon(at<Slot>(&row, 0), db.item);
    if (auto* l = labelAt(&row, 1)) l->setText(nameOf(db.item));
    if (auto* l = labelAt(&row, 2)) {
        const ItemTable* product = ProductRow(store_.get(), db.item);
        l->setText(product ? ProductOptionText(*product) : std::string());
    }
    eng::GameObject* bar = childAt(row, 5);
    if (auto* s = bar ? bar->get<eng::Slider>() : nullptr) {
        // The range is set only here, so after a change of the time level the slider keeps its old
        // maximum until Machine::Refresh builds new rows.
        s->setRange(0.0f, float(cycle));
        s->setValueWithoutNotify(0.0f);
    }
    if (auto* l = labelAt(bar, 2)) l->setText("x0");
    if (auto* l = labelAt(bar, 3)) l->setText(Machine::ClockText(cycle));

    eng::GameObject* lock = childAt(row, 7);
    showIcon(at<Slot>(lock, 0), db.item);
    if (auto* l = labelAt(lock, 1)) l->setText(nameOf(db.item));
    eng::GameObject* progress = lock ? childAt(*lock, 3) : nullptr;
    if (auto* s = progress ? progress->get<eng::Slider>() : nullptr) {
        s->setRange(0.0f, float(Machine::unlockCount));
        s->setValueWithoutNotify(0.0f);
    }
    if (auto* l = labelAt(progress, 2)) l->setText("x" + std::to_string(Machine::unlockCount));

    startRoutine(AutoRestartLoop());
}

void MachineList::update() {
    const Database* data = data_.get();
    if (!data) return;
    const MachineInfo* info = infoFinder_.find(data->machineInfo, db.id);
    const MachineListInfo* record = recordFinder_.find(data->machineListInfo, db.id);

    const bool shown = ShownOnScreen(gameObject(), shownChain_);
    // A machine without a record counts as not bought, so the cover stays over the auto button.
    const bool covered = !info || !info->auto_;
    showChild(4, covered, shown, coverShown_);
    // The machine screen is hidden by its canvas most of the time and its rows go on running: the
    // timer and the bar's own clock must not stop, but nobody reads the texts until it is shown.
    if (record) advanceProgress(*record, cycleOf(info));
    // Make only writes the remaining time into the record; this is where the row's timer is
    // switched on for it, whoever started the run. The recipe is handed over first, so the timer
    // is not enabled with an unset one.
    if (record && record->time != 0 && timer_) {
        timer_->db = db;
        timer_->setEnabled(true);
    }
    // Without a record, locked is false and the lock cover is left as it was.
    const bool locked = info && info->lockCount < Machine::unlockCount;
    if (info) showChild(7, locked, shown, lockShown_);
    if (!shown) return;

    drawAutoButton(record);
    drawHeld(record, Machine::Capacity(info ? info->quantity : 0));
    drawProgress(record, cycleOf(info));
    if (eng::GameObject* lock = childAt(gameObject(), 7); lock && locked) drawLock(*lock, *info);
}

// last starts at -1, which equals neither 0 nor 1, so the first call goes through even on a hidden
// row. On a shown row the child's real state is compared every frame, which also corrects a change
// made elsewhere.
void MachineList::showChild(std::size_t index, bool show, bool shown, int& last) {
    // A hidden row leaves its children alone unless what they should show changed: reaching a
    // hundred rows' children every frame cost more than the rest of a hidden row.
    if (!shown && last == int(show)) return;
    if (eng::GameObject* c = childAt(gameObject(), index); c && c->activeSelf() != show) c->setActive(show);
    last = int(show);
}

int MachineList::cycleOf(const MachineInfo* info) {
    const int level = info ? info->time : 0;
    // The initial level of -1 differs from the fallback level 0, so a new row computes its cycle
    // on first use. The recipe's time is compared as well because db is assigned from outside.
    if (level != cycleLevel_ || db.time != cycleTime_) {
        cycleLevel_ = level;
        cycleTime_ = db.time;
        cycle_ = Machine::CycleSeconds(db, level);
    }
    return cycle_;
}

void MachineList::drawAutoButton(const MachineListInfo* record) {
    eng::GameObject* button = childAt(gameObject(), 3);
    if (!button) return;
    const bool on = record && record->auto_;
    if (auto* img = button->get<eng::Image>()) {
        if (on) img->setColor(kWhite);
        else img->setColorBytes(darkGrey, darkGrey, darkGrey);
    }
    if (auto* l = labelAt(button, 1)) l->setText(on ? "ON" : "OFF");
}

void MachineList::drawHeld(const MachineListInfo* record, int cap) {
    auto* slot = at<Slot>(&gameObject(), 6);
    if (!slot) return;
    if (record && record->quantity >= 1) {
        // The slot counts held units, not product items: a unit is collected as `quantity` items.
        if (!held_ || held_->id != db.item) held_ = std::make_shared<ItemInfo>(db.item, 0);
        held_->quantity = record->quantity;
        slot->itemInfo = held_;
    } else {
        slot->itemInfo.reset();
    }
    slot->Refresh();
    if (auto* q = at<eng::Label>(&slot->gameObject(), 1))
        q->setColor(record && record->quantity >= cap ? kRed : kWhite);
}

void MachineList::advanceProgress(const MachineListInfo& record, int cycle) {
    // With a cycle of 10 and 7 seconds left, 3 have elapsed and the bar shows 3 plus the fraction.
    // When the record drops to 6 left, elapsed becomes 4 and the fraction restarts from 0. At 0
    // left, elapsed equals the cycle and the fraction stops growing, so the bar rests at its end.
    const int elapsed = cycle - record.time;
    if (elapsed != lastElapsed) {
        progressFraction = 0.0f;
        lastElapsed = elapsed;
    }
    // Scaled time: a stopped game leaves the bar where it is.
    if (elapsed < cycle) progressFraction += time().deltaTime;
}

void MachineList::drawProgress(const MachineListInfo* record, int cycle) {
    eng::GameObject* bar = childAt(gameObject(), 5);
    if (!bar) return;
    auto* slider = bar->get<eng::Slider>();
    std::string runs = LocalizedTerms::Machine::machine_Repeat() + " x";
    if (record) {
        // lastElapsed and progressFraction were brought up to date by advanceProgress earlier in
        // the same update; drawing before that call would show the previous frame's position.
        if (slider) slider->setValueWithoutNotify(progressFraction + float(lastElapsed));
        runs += std::to_string(record->count);
    } else {
        if (slider) slider->setValueWithoutNotify(0.0f);
        runs += "0";
    }
    if (auto* l = labelAt(bar, 2)) l->setText(runs);
    // An idle machine shows the length of a full run, taken from the slider's maximum so that
    // clock and bar agree.
    const int clock = record ? record->time : (slider ? int(slider->maxValue()) : cycle);
    if (auto* l = labelAt(bar, 3)) l->setText(Machine::ClockText(clock));
}

void MachineList::drawLock(eng::GameObject& lock, const MachineInfo& info) {
    eng::GameObject* progress = childAt(lock, 3);
    if (auto* s = progress ? progress->get<eng::Slider>() : nullptr) s->setValueWithoutNotify(float(info.lockCount));
    // The bar counts up while the text counts down: a lockCount of 12 fills the bar to 12 and
    // reads "x38".
    if (auto* l = labelAt(progress, 2)) l->setText("x" + std::to_string(Machine::unlockCount - info.lockCount));
}

void MachineList::Click() {
    Database* data = data_.get();
    Item* store = store_.get();
    if (!data || !store) return;
    const auto info = Machine::FindInfo(*data, db.id);
    if (!info || info->lockCount < Machine::unlockCount) return;

    auto record = Machine::FindListInfo(*data, db.id);
    if (!record) {
        MachineRecipe* panel = recipePanel();
        eng::Canvas* canvas = panel ? panel->canvas() : nullptr;
        if (!canvas) return;
        // A second tap on the machine whose recipe is open closes the panel; a tap on another
        // machine's row switches the panel to that recipe.
        if (panel->isOpen() && panel->productDB && panel->productDB->id == db.id) {
            canvas->setEnabled(false);
        } else {
            // Selecting and enabling belong together: the panel's update drops its chosen recipe
            // whenever its canvas is disabled.
            panel->RecipeList(db);
            canvas->setEnabled(true);
        }
        return;
    }
    // The refusals all come before the first change, so a tap that fails leaves both the store and
    // the record as they were.
    if (record->quantity == 0) return popup(sm_.get(), "machine_Running", true);
    if (!store->SlotCheck(db.item)) return popup(sm_.get(), "notEnough_Slot");
    // Held units become items here: 5 units of a recipe that yields 3 give 15. The product is 64
    // bits wide so that it can be compared with the int limit before the cast.
    const std::int64_t items = std::int64_t(record->quantity) * db.quantity;
    if (items > std::numeric_limits<int>::max() || !store->QuantityCheckPlus(db.item, int(items)))
        return popup(sm_.get(), "max_Stack");

    store->ItemPlus(db.item, int(items));
    record->quantity = 0;
    // Remembered before the record can go, because the restart below depends on it.
    const bool wasAuto = record->auto_;
    bool removed = false;
    // A finished record with no repeats left is removed, which makes the machine idle, so the next
    // tap opens the panel. A record that still has time or repeats left stays and goes on with its
    // held units at zero.
    if (record->count == 0 && record->time == 0) {
        std::erase(data->machineListInfo, record);
        removed = true;
    }
    // With the old record gone, Make adds a fresh one with auto-repeat on, without waiting for the
    // restart routine. If materials are short it adds nothing, and the machine stays idle.
    if (wasAuto && removed)
        if (MachineRecipe* panel = recipePanel()) panel->Make(db, 1, true);

    if (data->potionHP == 0 || data->potionMP == 0) {
        if (db.item >= kHpPotionFirst && db.item < kHpPotionFirst + kPotionKindSize) data->potionHP = db.item;
        else if (db.item >= kMpPotionFirst && db.item < kMpPotionFirst + kPotionKindSize) data->potionMP = db.item;
    }
    data->Save();
}

void MachineList::Auto() {
    Database* data = data_.get();
    if (!data) return;
    // On an idle machine a shortage of materials means that Make creates no record, so the button
    // goes on reading "OFF" and no notice appears.
    if (auto record = Machine::FindListInfo(*data, db.id)) record->auto_ = !record->auto_;
    else if (MachineRecipe* panel = recipePanel()) panel->Make(db, 1, true);
    data->Save();
}

void MachineList::UnlockAuto() { buy(autoPrice, true); }
void MachineList::Unlock() { buy(unlockPrice, false); }

void MachineList::buy(int price, bool autoSwitch) {
    Database* data = data_.get();
    if (!data) return;
    if (data->cash < price) return popup(sm_.get(), "notEnough_Cash");
    const auto info = Machine::FindInfo(*data, db.id);
    if (!info) return;  // the screen has not started yet: nothing to sell the feature for
    // Read before the cash is spent, so that the report can give the balance on both sides of the
    // purchase.
    const int before = data->cash;
    data->SpendCash(price);
    // For the lock, any lockCount of at least unlockCount (50) counts as open, so the 100 written
    // below unlocks the machine at once.
    if (autoSwitch) info->auto_ = true;
    else info->lockCount = 100;
    data->Save();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, data->cash, price, autoSwitch ? "auto" : "unlock", "machine");
}

eng::Routine MachineList::AutoRestartLoop() {
    for (;;) {
        // Everything is looked up again on each pass, because records can be added or erased
        // during the wait; a pointer kept across it could dangle.
        Database* data = data_.get();
        const MachineInfo* info = data ? infoFinder_.find(data->machineInfo, db.id) : nullptr;
        const MachineListInfo* record = data ? recordFinder_.find(data->machineListInfo, db.id) : nullptr;
        const int cap = Machine::Capacity(info ? info->quantity : 0);
        // At capacity level 2 the limit is 20 units: with 20 held the restarts pause, and they
        // resume on a later pass once the output is collected. A pass that lacks materials changes
        // nothing, and the next one tries again.
        if (record && record->auto_ && record->time == 0 && record->quantity < cap)
            if (MachineRecipe* panel = recipePanel()) panel->Make(db, 1, true);
        co_await eng::waitSeconds(1.0f);
    }
}
