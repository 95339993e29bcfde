#pragma once
#include "engine/core/component.h"
#include "game/data/records.h"

namespace eng {
class Button;
class GameObject;
class Image;
}  // namespace eng

class Database;
class Firebase_Log;
class SM;

// One reward row of the playtime window. Children, by position: 0 the requirement label ("30min"),
// 1 the reward button (an image with a button, grey and disabled until the minutes are reached; its
// child 1 is the amount label), 2 the claimed mark, shown while the row's id is claimed today.
class PlaytimeList final : public eng::Component {
public:
    PlaytimeTable db;

    void awake() override;
    void start() override;
    void update() override;

    // Pays the row once a day, once today's minutes reach its requirement.
    void Reward();

    eng::Image* rewardImage() const { return image_; }
    eng::Button* rewardButton() const { return button_; }
    eng::GameObject* claimedMark() const { return claimed_; }

private:
    eng::Image* image_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::GameObject* claimed_ = nullptr;
    eng::Handle<Database> db_;
    eng::Handle<SM> sm_;
    eng::Handle<Firebase_Log> log_;
};
