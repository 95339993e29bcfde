#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"

// The quest manager. For now it only records the game events it is told about (3 a dungeon cleared,
// 4 a stage cleared, ...); the quest rows, progress and rewards come with the quest window.
class Quest final : public eng::Component, public Singleton<Quest> {
public:
    void QuestProcess(int event);

    // Every event told so far, in order.
    const std::vector<int>& processed() const { return processed_; }

private:
    std::vector<int> processed_;
};
