#include "game/progression/tutorial.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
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
                pointArrow();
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

void Tutorial::update() { pointArrow(); }

// The arrow's anchor follows the target's top centre; its own position stays the tween's, which
// bobs it up from there.
void Tutorial::pointArrow() {
    const Database* db = db_.get();
    if (!arrow || !db || db->tutorialEnd || db->tutorial < 0 || std::size_t(db->tutorial) >= arrowTarget.size()) return;
    const auto& find = arrowTarget[std::size_t(db->tutorial)];
    eng::GameObject* target = find ? find() : nullptr;
    auto* rt = arrow->get<eng::RectTransform>();
    if (!target || !rt || !target->activeInHierarchy()) return;
    const eng::RectF to = eng::uiFrameOf(*target).screenRect();
    const eng::RectF box = eng::uiFrameOf(gameObject()).screenRect();
    if (!(box.w > 0.0f) || !(box.h > 0.0f)) return;
    const eng::Vec2 anchor{(to.x + to.w * 0.5f - box.x) / box.w, (to.y - box.y) / box.h};
    rt->setAnchors(anchor, anchor);
    arrow->setLocalPosition({0.0f, arrow->localPosition().y});
}

bool Tutorial::shown() const {
    const auto* image = gameObject().get<eng::Image>();
    return enabled() && image && image->enabled();
}
