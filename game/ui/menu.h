#pragma once
#include "engine/core/component.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class Database;

// Keeps the main menu's machine button locked until the furthest stage ever reached is 25. Once open
// it stays open: a prestige lowers the current stage, not the furthest.
class Menu final : public eng::Component {
public:
    static constexpr int machineUnlockStage = 25;

    eng::Image* machineButton = nullptr;
    eng::GameObject* machineLock = nullptr;

    void awake() override;
    void start() override;
    void update() override;

private:
    bool reachedUnlock() const;

    eng::Handle<Database> db_;
};
