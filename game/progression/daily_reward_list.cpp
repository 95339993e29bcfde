/*
 * Shows one day of the reward list: start writes the labels once from db, which must be set by
 * then, and update follows the saved day index with the claimed mark.
 */
#include "game/progression/daily_reward_list.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/data/database.h"

namespace {

void setLabel(eng::GameObject& o, std::size_t child, const std::string& text) {
    if (child >= o.childCount()) return;
    if (auto* l = o.child(child)->getInChildren<eng::Label>(true)) l->setText(text);
}

}  // namespace

void Daily_RewardList::awake() { db_ = HandleOf(Database::Instance()); }

void Daily_RewardList::start() {
    eng::GameObject& o = gameObject();
    setLabel(o, 0, std::to_string(db.id + 1));
    setLabel(o, 2, std::to_string(db.quantity));
    // Without a fourth child claimed_ stays null and update has nothing to do.
    if (o.childCount() > 3) claimed_ = o.child(3);
}

void Daily_RewardList::update() {
    const Database* state = db_.get();
    if (!claimed_ || !state) return;
    // A day index of 3 marks the ids 0, 1 and 2, which the player sees as days 1 to 3.
    const bool claimed = db.id < state->dailyReward_Day;
    if (claimed_->activeSelf() != claimed) claimed_->setActive(claimed);
}
