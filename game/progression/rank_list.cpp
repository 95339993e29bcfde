/*
 * Keeps one row's labels in step with the stored ranking by polling it each frame. awake finds the
 * labels, start takes the row's index from its sibling position, and update redraws only when the
 * stored row differs from what was last drawn.
 */
#include "game/progression/rank_list.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/services/nickname_filter.h"

namespace {
eng::Label* labelAt(eng::GameObject& o, std::size_t i) {
    return i < o.childCount() ? o.child(i)->get<eng::Label>() : nullptr;
}
}  // namespace

void RankList::awake() {
    db_ = app().find<Database>();
    place_ = labelAt(gameObject(), 0);
    name_ = labelAt(gameObject(), 1);
    stage_ = labelAt(gameObject(), 2);
    if (!place_ || !name_ || !stage_)
        eng::log::warnOnce("RankList/children", "rank", "RankList needs labels as children 0, 1 and 2");
}

void RankList::start() {
    // Read once: a row moved among its siblings later keeps its first index.
    index = int(gameObject().siblingIndex());
    if (place_) place_->setText(std::to_string(index + 1));
}

void RankList::update() {
    // Without the database or one of these labels the row stays as it was built.
    if (!db_ || !name_ || !stage_) return;
    const RankInfo* row = db_->rankInfo.size() > std::size_t(index) ? db_->rankInfo[std::size_t(index)].get() : nullptr;
    const bool filled = row != nullptr;
    // drawn_ forces the first pass through: filled_ starts false, so an empty place would
    // otherwise count as already drawn.
    if (drawn_ && filled == filled_ && (!row || (row->names == shownName_ && row->stage == shownStage_))) return;
    drawn_ = true;
    filled_ = filled;
    if (row) {
        shownName_ = row->names;
        shownStage_ = row->stage;
        // The nickname filter may leave nothing of a name ("root"): the row still says whose it is.
        if (row->names.find_first_not_of(' ') == std::string::npos) name_->setText(MenuTerms::menu_NoName());
        else ShowPlayerName(*name_, row->names);
        stage_->setText(MenuTerms::menu_StageLine() + " " + std::to_string(row->stage));
    } else {
        ShowPlayerName(*name_, "..");
        stage_->setText(MenuTerms::menu_StageLine() + " ..");
    }
}
