#include "game/ui/menu.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/data/database.h"

void Menu::awake() { db_ = HandleOf(Database::Instance()); }

bool Menu::reachedUnlock() const {
    const Database* db = db_.get();
    return db && db->stageMax >= machineUnlockStage;
}

void Menu::start() {
    if (reachedUnlock()) return;
    if (machineButton) machineButton->setReceivesTaps(false);
    if (machineLock) machineLock->setActive(true);
}

// Checked every frame so the button opens in the very frame the furthest stage reaches the mark.
// Nothing locks it again: the furthest stage never falls while the game runs.
void Menu::update() {
    if (!reachedUnlock()) return;
    if (machineButton) machineButton->setReceivesTaps(true);
    if (machineLock && machineLock->activeSelf()) machineLock->setActive(false);
}
