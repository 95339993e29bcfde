#include "game/ui/menu.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/data/database.h"

namespace {
bool reachedUnlock() {
    const Database* db = Database::Instance();
    return db && db->stageMax >= Menu::machineUnlockStage;
}
}  // namespace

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
