#include "game/data/progress_events.h"

#include <utility>

namespace progress {
namespace {

struct Slot {
    const void* owner = nullptr;
    Handler handler;
};

// The only listeners of the game: one quest counter and one tutorial in the interface scene.
Slot& questSlot() {
    static Slot slot;
    return slot;
}
Slot& tutorialSlot() {
    static Slot slot;
    return slot;
}

void report(const Slot& slot, int value) {
    if (slot.handler) slot.handler(value);
}

}  // namespace

void setQuestHandler(const void* owner, Handler handler) { questSlot() = {owner, std::move(handler)}; }
void setTutorialHandler(const void* owner, Handler handler) { tutorialSlot() = {owner, std::move(handler)}; }

void clearHandlers(const void* owner) {
    for (Slot* slot : {&questSlot(), &tutorialSlot()})
        if (slot->owner == owner) *slot = {};
}

void QuestProcess(int id) { report(questSlot(), id); }
void TutorialProcess(int step) { report(tutorialSlot(), step); }

}  // namespace progress
