#pragma once
#include <functional>

// Reports that the lower layers (battle, items, crafting) owe the progression layer above them: quest
// events and tutorial steps. The quest counter and the tutorial register their handlers when they wake
// and clear them when destroyed, so the lower layers never name them; a report while nobody listens
// is dropped, which is what a scene without a quest counter or tutorial should do.
namespace progress {

// Quest event ids, as the quest table numbers them.
enum QuestEvent : int {
    kQuestRewardClaimed = 0,
    kQuestPrestige = 1,
    kQuestAdvertisement = 2,
    kQuestDungeonCleared = 3,
    kQuestStageCleared = 4,
    kQuestPlaytimeClaimed = 5,
};

// Tutorial steps, each completed by one action on one item: using the new game's pack, crafting the
// first tonic on the craft screen, using that tonic.
enum TutorialStep : int {
    kTutorialUsePack = 0,
    kTutorialCraftTonic = 1,
    kTutorialUseTonic = 2,
};
inline constexpr int kTutorialPackItem = 2000000;
inline constexpr int kTutorialTonicItem = 2000200;

using Handler = std::function<void(int)>;

// One handler each; setting one replaces the last. `owner` is what clearHandler compares, so a
// component destroyed after its successor woke does not unhook the successor.
void setQuestHandler(const void* owner, Handler handler);
void setTutorialHandler(const void* owner, Handler handler);
void clearHandlers(const void* owner);

void QuestProcess(int id);
void TutorialProcess(int step);

}  // namespace progress
