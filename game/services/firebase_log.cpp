#include "game/services/firebase_log.h"

void Firebase_Log::Login() { ++loginCount_; }

void Firebase_Log::LevelUp() { ++levelUpCount_; }
