/*
 * Shows a skill's lock and cool-down. The lock follows the owned level each frame, while the
 * cool-down runs in a routine with its length fixed at the start. The routine blocks taps and
 * restores them at its end; onDisable restores the same state for a run that never gets there.
 */
#include "game/battle/skill_button.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/skill_manager.h"
#include "game/data/database.h"

namespace {

// A missing child and a child without a T both give null, so callers need one test.
template <class T>
T* childPart(eng::GameObject& o, std::size_t i) {
    eng::GameObject* c = o.child(i);
    return c ? c->get<T>() : nullptr;
}

}  // namespace

void SkillButton::awake() { db_ = HandleOf(Database::Instance()); }

void SkillButton::start() {
    if (auto* text = childPart<eng::Label>(gameObject(), 2)) text->setText("");
}

void SkillButton::update() {
    if (gameObject().childCount() <= 3) return;
    eng::GameObject& lock = *gameObject().child(3);
    const bool locked = SkillManager::OwnedLv(db_.get(), id) == 0;
    // Compared first, so the overlay is switched only when the state changes.
    if (lock.activeSelf() != locked) lock.setActive(locked);
}

void SkillButton::onDisable() {
    cooling = false;
    if (auto* face = gameObject().get<eng::Image>()) face->setReceivesTaps(true);
    if (auto* fill = childPart<eng::Image>(gameObject(), 1)) fill->setFillAmount(0.0f);
    if (auto* text = childPart<eng::Label>(gameObject(), 2)) text->setText("");
}

void SkillButton::Cooltime() {
    startRoutine(CooltimeRoutine(float(SkillManager::CoolSeconds(SkillManager::OwnedLv(db_.get(), id)))));
}

eng::Routine SkillButton::CooltimeRoutine(float seconds) {
    eng::Image* face = gameObject().get<eng::Image>();
    auto* fill = childPart<eng::Image>(gameObject(), 1);
    auto* text = childPart<eng::Label>(gameObject(), 2);
    // Levels stop at 25, so the wait is at least 6 s; anything else is a broken record and gets no
    // cool-down rather than a division by zero.
    if (!(seconds > 0.0f)) co_return;
    cooling = true;
    if (face) face->setReceivesTaps(false);
    float p = 0.0f;
    float r = seconds;
    float f = 1.0f;
    while (f > 0.0f) {
        const float dt = time().deltaTime;
        p += dt / seconds;
        r -= dt;
        // The clamp makes f land on exactly 0, which ends the loop after the empty fill is drawn.
        // For 6 seconds and a frame of 0.5, p is 0.083, f is 0.917 and r is 5.5, shown as "5".
        f = 1.0f - std::clamp(p, 0.0f, 1.0f);
        if (fill) fill->setFillAmount(f);
        if (text) text->setText(r > 0.0f ? std::to_string(int(r)) : std::string());
        co_await eng::nextFrame();
    }
    if (face) face->setReceivesTaps(true);
    cooling = false;
}
