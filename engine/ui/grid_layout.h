#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// Places the active children of its node in a grid of equal cells, row by row from the top-left:
// each child gets top-left anchors and pivot, the cell size, and its cell's position. With
// fitHeight the node's own height follows the number of rows (scroll view content). The layout is
// applied whenever the tree is walked, so children added or shown this frame are placed before they
// are first drawn or tapped.
class GridLayout final : public Component {
public:
    Vec2 cellSize() const { return cell_; }
    void setCellSize(Vec2 s) { cell_ = s; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    Vec2 padding() const { return padding_; }
    void setPadding(Vec2 topLeft) { padding_ = topLeft; }  // also kept at the bottom with fitHeight
    int columns() const { return columns_; }
    void setColumns(int n) { columns_ = n > 0 ? n : 1; }
    void setFitHeight(bool on) { fitHeight_ = on; }

    void apply();

private:
    Vec2 cell_{100.0f, 100.0f};
    Vec2 spacing_{};
    Vec2 padding_{};
    int columns_ = 1;
    bool fitHeight_ = false;
};

}  // namespace eng
