#include "game/progression/tutorial.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/progress_events.h"
#include "game/data/sm.h"
#include "game/ui/message.h"

void Tutorial::awake() {
    eng::GameObject& o = gameObject();
    for (std::size_t i = 0; i < o.childCount() && !tutorialText; ++i)
        tutorialText = o.child(i)->getInChildren<eng::Label>(true);
    if (o.childCount() > 1) arrow = o.child(1);
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
    progress::setTutorialHandler(this, [this](int step) { TutorialProcess(step); });
}

void Tutorial::onDestroy() { progress::clearHandlers(this); }

void Tutorial::start() {
    Refresh();
    // Started even when the tutorial has ended: the arrow is hidden then, and nothing else changes.
    if (arrow) eng::Tweens::localY(*arrow, kArrowY, kArrowSeconds).setLoops(-1, eng::LoopType::Yoyo);
}

void Tutorial::TutorialProcess(int step) {
    Database* db = db_.get();
    // Only the three actions are steps: past the last one there is nothing left to advance.
    if (!db || step < 0 || step >= kSteps || step != db->tutorial) return;
    ++db->tutorial;
    db->Save();
    Refresh();
}

void Tutorial::Refresh() {
    Database* db = db_.get();
    if (!db) return;
    if (!db->tutorialEnd) {
        const int step = db->tutorial;
        if (step < kSteps) {
            // An edited record may hold a step below 0: it has no text, and no report can match it.
            if (step >= 0) {
                if (tutorialText) tutorialText->setText(TranslateTerm(TermKeys::tutorial(step)));
                if (arrow && std::size_t(step) < arrowX.size())
                    arrow->setLocalPosition({arrowX[std::size_t(step)], arrow->localPosition().y});
            }
            return;
        }
        db->tutorialEnd = true;
        db->Save();
        if (SM* sm = sm_.get(); sm && sm->message) sm->message->Popup("tutorial_End");
    }
    if (auto* image = gameObject().get<eng::Image>()) image->setEnabled(false);
    if (tutorialText) tutorialText->gameObject().setActive(false);
    if (arrow) arrow->setActive(false);
    setEnabled(false);
}

bool Tutorial::shown() const {
    const auto* image = gameObject().get<eng::Image>();
    return enabled() && image && image->enabled();
}
