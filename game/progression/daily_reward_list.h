#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
}

class Database;

// One day of the daily reward window. Children, by position: 0 the day number (from 1 for the
// player), 1 the cash icon, 2 the amount, 3 the claimed mark, shown for every day before the day index.
class Daily_RewardList final : public eng::Component {
public:
    DailyTable db;

    void awake() override;
    void start() override;
    void update() override;

private:
    eng::GameObject* claimed_ = nullptr;
    eng::Handle<Database> db_;
};
