#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"

class Database;

// One button of the skill bar. Its own image takes the taps (the button calls SkillManager.Click
// with `id`). Children by index: 1 the cool-down image (fill runs 1 to 0), 2 the seconds left,
// 3 the lock overlay, shown while the skill is not owned. A missing child is skipped.
class SkillButton final : public eng::Component {
public:
    int id = 0;
    bool cooling = false;

    void awake() override;
    void start() override;
    void update() override;  // lock overlay
    // A cool-down cut short with the component must not leave the button deaf to taps.
    void onDisable() override;

    // Starts the cool-down at the skill's owned level now; taps are blocked until it ends.
    void Cooltime();
    eng::Routine CooltimeRoutine(float seconds);

private:
    eng::Handle<Database> db_;
};
