/*
 * Lays out children by a running count of those placed, from which both the cell of each child and
 * the height of the node follow.
 */
#include "engine/ui/grid_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void GridLayout::apply() {
    const GameObject& self = gameObject();
    int placed = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject& child = *self.child(i);
        if (!child.activeSelf()) continue;
        RectTransform* rt = child.get<RectTransform>();
        if (!rt) continue;
        // Skipped children leave no gap. With 3 columns the fifth placed child (placed = 4) goes
        // to column 1, row 1.
        const int col = placed % columns_, row = placed / columns_;
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSize(cell_);
        rt->setAnchoredPosition(
            {padding_.x + float(col) * (cell_.x + spacing_.x), padding_.y + float(row) * (cell_.y + spacing_.y)});
        ++placed;
    }
    if (fitHeight_)
        if (RectTransform* own = self.get<RectTransform>()) {
            // Rounds up: 7 children in 3 columns make 3 rows. Cells 100 high, spacing 10 and
            // padding 5 then give 300 + 20 + 10 = 330.
            const int rows = (placed + columns_ - 1) / columns_;
            const float h = rows > 0 ? float(rows) * cell_.y + float(rows - 1) * spacing_.y : 0.0f;
            own->setSize({own->size().x, h + 2.0f * padding_.y});
        }
}

}  // namespace eng
