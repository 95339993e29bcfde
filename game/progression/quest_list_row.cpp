/*
 * Shows one quest's progress and pays its reward. Quest fills db when it creates the row; awake
 * finds the widgets by child position, start writes what stays fixed, and update looks the
 * progress entry up again each time, because it may not exist until the first event. Reward
 * repeats the claimable test on the record and passes ClaimCashReward a callback that marks the
 * quest claimed and reports the claim back to Quest.
 */
#include "game/progression/quest_list_row.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/progress_events.h"
#include "game/progression/quest.h"
#include "game/data/sm.h"
#include "game/services/firebase_log.h"
#include "game/services/reward_claim.h"

namespace {

eng::GameObject* childAt(eng::GameObject& o, std::size_t i) { return o.child(i); }

std::shared_ptr<QuestInfo> entryOf(const Database* db, int id) { return db ? Quest::FindInfo(*db, id) : nullptr; }

}  // namespace

void QuestListRow::awake() {
    eng::GameObject& o = gameObject();
    if (auto* c = childAt(o, 0)) title = c->getInChildren<eng::Label>(true);
    if (auto* c = childAt(o, 1)) slider = c->get<eng::Slider>();
    rewardButton = childAt(o, 2);
    clearMark = childAt(o, 3);
    state_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    log_ = HandleOf(Firebase_Log::Instance());
    quest_ = HandleOf(Quest::Instance());
}

void QuestListRow::start() {
    if (title) title->setText(TranslateTerm(TermKeys::quest(db.id)));
    if (slider) slider->setRange(0, float(db.require));
    if (rewardButton)
        if (auto* amount = childAt(*rewardButton, 2))
            if (auto* l = amount->getInChildren<eng::Label>(true)) l->setText(std::to_string(db.quantity));
}

void QuestListRow::update() {
    const std::shared_ptr<QuestInfo> e = entryOf(state_.get(), db.id);
    // No entry means no event has been counted yet, so the bar stands at 0 and the row cannot be
    // claimed.
    const int count = e ? e->count : 0;
    if (slider) {
        // Set without notifying, so that this repaint does not reach the slider's change
        // listeners.
        slider->setValueWithoutNotify(float(count));
        if (auto* l = slider->gameObject().getInChildren<eng::Label>(true)) {
            // The text is read back from the slider so that it matches the bar: a count of 2 with
            // require 3 gives "2/3".
            const std::string text = std::to_string(int(std::lround(slider->value()))) + "/" +
                                     std::to_string(int(std::lround(slider->maxValue())));
            if (l->text() != text) l->setText(text);
        }
    }
    const bool claimable = e && !e->clear && count >= db.require;
    if (rewardButton)
        if (auto* img = rewardButton->get<eng::Image>()) {
            if (claimable) img->setColor(eng::Color::white());
            else img->setColorBytes(125, 125, 125, 255);
        }
    const bool cleared = e && e->clear;
    if (clearMark && clearMark->activeSelf() != cleared) clearMark->setActive(cleared);
}

void QuestListRow::Reward() {
    const std::shared_ptr<QuestInfo> e = entryOf(state_.get(), db.id);
    const bool due = e && !e->clear && e->count >= db.require;
    // The callback dereferences e, so it may run only when due is true, which implies an entry.
    ClaimCashReward(state_.get(), sm_.get(), log_.get(), due, db.quantity, "quest", [&] {
        // Marked before the event is reported, because QuestProcess may save and that save should
        // hold the claim. It also keeps a row for that very event from counting its own claim.
        e->clear = true;
        if (Quest* quest = quest_.get()) quest->QuestProcess(progress::kQuestRewardClaimed);
    });
}
