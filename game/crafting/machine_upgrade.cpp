#include "game/crafting/machine_upgrade.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/crafting/machine.h"
#include "game/crafting/machine_recipe.h"
#include "game/data/analytics_reports.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

namespace {

void popup(SM* sm, const char* key) {
    if (sm && VELLUM_WIRED(sm->message, SM::kOwner)) sm->message->Popup(key);
}

}  // namespace

void MachineUpgrade::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    analytics_ = HandleOf(Singleton<AnalyticsReports>::Instance());
}

void MachineUpgrade::Open() { gameObject().setActive(true); }

void MachineUpgrade::Close() { gameObject().setActive(false); }

void MachineUpgrade::onEnable() {
    machineInfo.reset();
    SM* sm = sm_.get();
    MachineRecipe* panel = sm && VELLUM_WIRED(sm->machine, SM::kOwner) ? sm->machine->recipePanel() : nullptr;
    Database* db = db_.get();
    // Without an open recipe there is nothing to sell a level of.
    if (!panel || !panel->isOpen() || !panel->productDB || !db) {
        Close();
        return;
    }
    recipeId = panel->productDB->id;
    machineInfo = Machine::FindInfo(*db, recipeId);
    if (!machineInfo) {
        Close();
        return;
    }
    if (levelOf(*machineInfo) >= topLevel()) {
        popup(sm_.get(), "max_Buy");
        Close();
    }
}

void MachineUpgrade::update() {
    if (!machineInfo) return;
    if (priceText) priceText->setText(std::to_string(Price(levelOf(*machineInfo))));
    if (plusText) plusText->setText(plusLine());
}

void MachineUpgrade::Upgrade() {
    Close();
    Database* db = db_.get();
    if (!db) return;
    std::shared_ptr<MachineInfo> info = Machine::FindInfo(*db, recipeId);
    if (!info) return;
    int& level = levelOf(*info);
    // The dialog never stays open at the top level, but a second tap in the same frame would still
    // land here; a level past the top would slow nothing further and could not be shown.
    if (level >= topLevel()) {
        popup(sm_.get(), "max_Buy");
        return;
    }
    const int price = Price(level);
    const int before = db->cash;
    if (!db->SpendCash(price)) {
        popup(sm_.get(), "notEnough_Cash");
        return;
    }
    ++level;
    db->Save();
    if (SM* sm = sm_.get(); sm && VELLUM_WIRED(sm->machine, SM::kOwner)) sm->machine->Refresh();
    if (AnalyticsReports* log = analytics_.get())
        log->SpendVirtualCurrency("cash", before, db->cash, price, itemName(), "machine");
}
