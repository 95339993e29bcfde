#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
class Label;
class Slider;
}  // namespace eng
class Database;
class Firebase_Log;
class Quest;
class SM;

// One row of the quest window: title, progress bar, reward button and the claimed mark.
//
// Children, by position: 0 title (a label), 1 progress slider (its first label shows count/require),
// 2 reward button (its child 2 holds the reward amount label), 3 claimed mark. The saved progress
// type already owns the name QuestList, hence the row's name.
class QuestListRow final : public eng::Component {
public:
    QuestTable db;
    eng::Label* title = nullptr;
    eng::Slider* slider = nullptr;
    eng::GameObject* rewardButton = nullptr;
    eng::GameObject* clearMark = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // Pays the reward of a finished quest once.
    void Reward();

private:
    eng::Handle<Database> state_;  // `db` is the row
    eng::Handle<SM> sm_;
    eng::Handle<Firebase_Log> log_;
    eng::Handle<Quest> quest_;
};
