/*
 * Checks how anchors, pivot, position, size and scale become rectangles, with y growing downwards.
 * One table feeds a fixed parent straight into rectIn, so it needs no canvas. The tree tests
 * instead build canvases and nodes through the shared fixture and read screenRect, which depends
 * on the ancestors. None of them runs a frame, so rectangles must already be current when they are
 * read.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace {

using eng::RectF;
using eng::Vec2;

// The checks are non-fatal, so one wrong rectangle reports each field that differs.
void expectRect(RectF got, RectF want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    RectF want;  // inside a parent at (100, 200) of 400 x 600
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure prints the raw bytes of the case.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// With equal anchors, origin = anchor point + position - pivot * size. BottomRightPivot: 500 - 10
// - 30 = 460 and 800 - 5 - 40 = 755. With split anchors, size is added to the span between them:
// StretchWithInset gives 400 - 20 = 380, and its centred pivot shares the inset, so x is 110.
const RectCase kRects[] = {
    {"CentredDefault", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
    {"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 220, 30, 40}},
    {"BottomRightPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 40}, {460, 755, 30, 40}},
    {"PivotMovesBoxNotAnchor", {0.5f, 0}, {0.5f, 0}, {0, 1}, {0, 0}, {50, 20}, {300, 180, 50, 20}},
    {"StretchFills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
    {"StretchWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 560}},
    {"StretchWidthOnly", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {100, 730, 400, 60}},
};

class RectLayout : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, AnchorsPivotAndSize) {
    eng::App app{eng::App::headless({})};
    app.scenes().registerBuilder("Empty", [](eng::Scene&) {});
    app.scenes().load("Empty");
    const auto& c = GetParam();
    auto& o = app.scene().spawn("n");
    auto& rt = o.add<eng::RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSize(c.size);
    rt.setAnchoredPosition(c.position);
    expectRect(rt.rectIn({100, 200, 400, 600}), c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, RectLayout, ::testing::ValuesIn(kRects), test_support::CaseName());

class RectTree : public uitest::UiScene {};

TEST_F(RectTree, RootCanvasCoversTheLogicalScreen) {
    auto& root = canvas("root");
    root.add<eng::RectTransform>().place({0, 0}, {50, 50}, {10, 10});  // ignored on a root canvas
    expectRect(eng::uiFrameOf(root).screenRect(), {0, 0, 720, 1280});
    auto& child = root.addChild("c");
    child.add<eng::RectTransform>().stretch();
    expectRect(child.get<eng::RectTransform>()->screenRect(), {0, 0, 720, 1280});
}

TEST_F(RectTree, ScaleWorksAroundThePivotAndCarriesToChildren) {
    auto& root = canvas("root");
    auto& panel = node(root, "panel", {100, 100, 200, 100});
    panel.get<eng::RectTransform>()->setPivot({0.5f, 0.5f});
    panel.get<eng::RectTransform>()->setAnchoredPosition({200, 150});  // centre stays at (200, 150)
    auto& inner = node(panel, "inner", {0, 0, 100, 50});
    panel.setLocalScale({0.5f, 0.5f});
    // Half of 200 x 100 around (200, 150) starts at 200 - 50 and 150 - 25. The child keeps its
    // place in the panel's corner and is halved as well.
    expectRect(panel.get<eng::RectTransform>()->screenRect(), {150, 125, 100, 50});
    expectRect(inner.get<eng::RectTransform>()->screenRect(), {150, 125, 50, 25});
}

TEST_F(RectTree, ZeroScaleLeavesAnEmptyRectThatHitsNothing) {
    auto& root = canvas("root");
    auto& panel = node(root, "panel", {100, 100, 200, 100});
    panel.setLocalScale({0, 0});
    const auto f = eng::uiFrameOf(panel);
    EXPECT_EQ(f.screenRect().w, 0.0f);
    // The probe is the panel's own unscaled corner, which a test with inclusive edges might still
    // accept.
    EXPECT_FALSE(f.hits({100, 100}));
}

TEST_F(RectTree, GridPlacesActiveChildrenRowByRowAndFitsItsHeight) {
    auto& root = canvas("root");
    auto& grid = node(root, "grid", {10, 20, 400, 0});
    auto& layout = grid.add<eng::GridLayout>();
    layout.setCellSize({100, 50});
    layout.setSpacing({10, 5});
    layout.setColumns(3);
    layout.setFitHeight(true);
    std::vector<eng::GameObject*> cells;
    // The cells' own 1 x 1 rectangles are placeholders that the grid overrides.
    for (int i = 0; i < 5; ++i) cells.push_back(&node(grid, "cell", {0, 0, 1, 1}));
    cells[1]->setActive(false);  // hidden cells leave no gap
    expectRect(cells[0]->get<eng::RectTransform>()->screenRect(), {10, 20, 100, 50});
    expectRect(cells[2]->get<eng::RectTransform>()->screenRect(), {120, 20, 100, 50});
    expectRect(cells[3]->get<eng::RectTransform>()->screenRect(), {230, 20, 100, 50});
    expectRect(cells[4]->get<eng::RectTransform>()->screenRect(), {10, 75, 100, 50});
    // Four active cells in three columns make two rows: 50 + 5 + 50 = 105, replacing the initial
    // height of 0.
    EXPECT_FLOAT_EQ(grid.get<eng::RectTransform>()->size().y, 105.0f);
}

}  // namespace
