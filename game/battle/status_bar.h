#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class Label;
class Slider;
}  // namespace eng

class Database;
class Status;

// One bar of the heads-up display: the character's hit points, mana or experience, or the hit points
// of the monster in front. The object's name picks the role ("PlayerHP", "PlayerMP", "PlayerEXP",
// "MonsterHP"); any other name shows nothing. Read-only: it is rebuilt from `Database`, `Status`,
// the experience table and the stage's monsters every frame and changes none of them.
//
// Expects a Slider on its own object (the bar), the fill image at child 0 of child 1, and a label at
// child 2. Missing pieces leave the bar blank instead of failing.
class StatusBar final : public eng::Component {
public:
    enum class Role { None, PlayerHP, PlayerMP, MonsterHP, PlayerEXP };

    static Role RoleOf(std::string_view objectName);
    // "value/maximum", each truncated to a whole number.
    static std::string PointsText(float value, float maximum);
    // The experience percentage with two decimals at most; "0.00 %" when the level has no row.
    static std::string ExpText(float value, float maximum);
    // Boss stages (ending in 00 or 50) paint the monster bar purple, every other stage red.
    static eng::Color MonsterBarColor(int stage);

    void awake() override;
    void start() override;
    void update() override;

private:
    void showPoints(float value, float maximum);
    void showMonster();
    void showExp();

    eng::Slider* slider_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Handle<Database> db_;  // the interface scene's own, like the bar
    eng::Handle<Status> status_;
    eng::Handle<eng::GameObject> monsters_;  // the stage scene is rebuilt often, so never a plain pointer
};
