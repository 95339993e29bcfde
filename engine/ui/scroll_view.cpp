#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// How far the content may move along one axis: `start` and `length` of the content, the same of the
// view. Content longer than the view keeps both its edges beyond the view's.
float limitMove(float start, float length, float viewStart, float viewLength, float delta) {
    if (length <= viewLength) return 0.0f;
    const float lowest = viewStart + viewLength - length, highest = viewStart;
    return std::clamp(start + delta, lowest, highest) - start;
}

}  // namespace

void ScrollView::setContent(RectTransform* content) {
    assert((!content || content->gameObject().parent() == &gameObject()) &&
           "the content of a scroll view must be a direct child of the view");
    content_ = content ? content->handleAs<RectTransform>() : Handle<RectTransform>();
}

RectTransform* ScrollView::content() const { return content_.get(); }

void ScrollView::scrollBy(Vec2 screenDelta) {
    RectTransform* c = content_.get();
    if (!c || c->gameObject().parent() != &gameObject()) return;
    const UiFrame view = uiFrameOf(gameObject());
    if (view.toScreen.sx == 0.0f || view.toScreen.sy == 0.0f) return;
    const Vec2 d{screenDelta.x / view.toScreen.sx, screenDelta.y / view.toScreen.sy};
    const RectF r = c->rectIn(view.local);
    Vec2 move{};
    if (horizontal_) move.x = limitMove(r.x, r.w, view.local.x, view.local.w, d.x);
    if (vertical_) move.y = limitMove(r.y, r.h, view.local.y, view.local.h, d.y);
    c->setAnchoredPosition(c->anchoredPosition() + move);
}

}  // namespace eng
