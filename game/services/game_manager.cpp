/*
 * Enables the analytics logger in every frame in which `uid` is non-empty.
 */
#include "game/services/game_manager.h"

#include "game/services/firebase_log.h"

void GameManager::update() {
    if (!uid.empty() && firebase_Log) firebase_Log->setEnabled(true);
}
