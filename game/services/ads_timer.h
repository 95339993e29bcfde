#pragma once
#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "game/data/date_text.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

class Database;

// One on each advertisement button: covers the button while its slot cools down and shows the time
// left. The network time moves in steps of about ten seconds, so between two steps the label counts
// down by itself, once a second of game time: it stands still while game time does.
//
// Only shows: the removal of expired records and the speed buffs are Ads' business every frame,
// whether or not this button is on screen.
class Ads_Timer final : public eng::Component {
public:
    eng::GameObject* panel = nullptr;    // the cover over the button
    eng::Label* timeLeftText = nullptr;  // the time left, on the cover
    std::chrono::seconds remaining{0};
    UtcTime watchedAt = kMinDateTime;
    int adNum = 0;
    int coolTime = 0;  // minutes
    std::chrono::seconds lastRemaining{0};
    int secondsSinceChange = 0;
    bool remainingChanged = false;

    void awake() override;
    void onEnable() override;
    void update() override;

    void RefreshCoolDown();
    void ShowRemainingTime(eng::Label* label);
    // "MM:SS" with the minutes counted whole (70 minutes left: "70:00"); "Loading" once none is left.
    static std::string RemainingText(double leftSeconds);

private:
    void RestartCount();
    eng::Routine CountSeconds();
    eng::RoutineId counter_;
    eng::Handle<Database> db_;
};
