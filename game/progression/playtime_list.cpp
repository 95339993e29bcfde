/*
 * Keeps one playtime reward row in step with the saved record and pays it on request. The row data
 * in db has to be filled before start, which writes the minutes and the amount once; update then
 * repaints colour, button and mark from the record. Reward does not rely on the button being
 * disabled: it tests the minutes and the claim list again before handing the payment to
 * ClaimCashReward.
 */
#include "game/progression/playtime_list.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/progress_events.h"
#include "game/progression/playtime.h"
#include "game/data/sm.h"
#include "game/services/firebase_log.h"
#include "game/services/reward_claim.h"

void PlaytimeList::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    log_ = HandleOf(Firebase_Log::Instance());
    eng::GameObject& o = gameObject();
    if (o.childCount() > 1) {
        image_ = o.child(1)->get<eng::Image>();
        button_ = o.child(1)->get<eng::Button>();
    }
    if (o.childCount() > 2) claimed_ = o.child(2);
}

void PlaytimeList::start() {
    eng::GameObject& o = gameObject();
    if (o.childCount() > 0)
        if (auto* l = o.child(0)->getInChildren<eng::Label>(true))
            l->setText(std::to_string(db.require) + LocalizedTerms::Playtime::playtime_Min());
    if (o.childCount() > 1 && o.child(1)->childCount() > 1)
        if (auto* l = o.child(1)->child(1)->getInChildren<eng::Label>(true)) l->setText(std::to_string(db.quantity));
}

void PlaytimeList::update() {
    const Database* state = db_.get();
    if (!state) return;
    // Reaching the requirement exactly counts: with require 30, the row lights up at 30 minutes,
    // not 31.
    const bool reached = state->playtime >= db.require;
    if (image_) {
        if (reached) image_->setColor(eng::Color::white());
        else image_->setColorBytes(125, 125, 125, 255);
    }
    if (button_) button_->setInteractable(reached);
    const bool claimed = Playtime::Claimed(state->playtimeClear, db.id);
    if (claimed_ && claimed_->activeSelf() != claimed) claimed_->setActive(claimed);
}

void PlaytimeList::Reward() {
    Database* state = db_.get();
    if (!state) return;
    const bool due = state->playtime >= db.require && !Playtime::Claimed(state->playtimeClear, db.id);
    ClaimCashReward(state, sm_.get(), log_.get(), due, db.quantity, "playtime", [&] {
        // This is the list both Claimed tests read, so the recorded id is what marks the row as
        // claimed.
        state->playtimeClear.push_back(db.id);
        progress::QuestProcess(progress::kQuestPlaytimeClaimed);
    });
}
