#include "game/progression/quest.h"

void Quest::QuestProcess(int event) { processed_.push_back(event); }
