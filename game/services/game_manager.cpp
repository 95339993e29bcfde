#include "game/services/game_manager.h"

#include "engine/core/log.h"
#include "game/services/firebase_auth.h"
#include "game/services/firebase_log.h"

void GameManager::update() {
    if (Firebase_Auth* auth = firebase_Auth.get()) {
        if (!auth->uid.empty() && uid != auth->uid) uid = auth->uid;
        if (!auth->playerName.empty() && playerName != auth->playerName) playerName = auth->playerName;
        if (auth->guest) guest = true;
    }
    if (uid.empty()) return;
    if (Firebase_Log* log = firebase_Log.get()) {
        if (!log->enabled()) log->setEnabled(true);
    } else {
        eng::log::warnOnce("GameManager/firebase_Log", "services", "GameManager: firebase_Log is not wired");
    }
}
