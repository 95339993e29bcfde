#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

// The canvas draw remembers the shape of each subtree between frames. Every way the shape can change
// must show in the very next frame, exactly as a fresh walk would draw it.
namespace {

class DrawPlanTest : public uitest::UiScene {
protected:
    eng::GameObject* root = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        root = &canvas("root");
    }
    eng::Image& box(eng::GameObject& parent, const std::string& name, float x, float alpha = 1.0f) {
        auto& img = node(parent, name, {x, 0, 10, 10}).add<eng::Image>();
        img.setColor({1, 1, 1, alpha});
        return img;
    }
    // The left edges of what was drawn, in draw order.
    std::vector<float> drawnX() {
        frame();
        std::vector<float> xs;
        for (const auto& d : renderer->draws) xs.push_back(d.dst.x);
        return xs;
    }
    long long builds() { return app.service<eng::UiSystem>().drawPlanBuilds(); }
};

TEST_F(DrawPlanTest, UnchangedShapeIsReadOnceAndValuesStillFollow) {
    auto& a = box(*root, "a", 10);
    box(*root, "b", 20);
    EXPECT_EQ(drawnX(), (std::vector<float>{10, 20}));
    const long long first = builds();
    // Moves, activity, flags and alpha are read every frame without reading the shape again.
    a.gameObject().setLocalPosition({30, 0});
    EXPECT_EQ(drawnX(), (std::vector<float>{30, 20}));
    a.gameObject().setActive(false);
    EXPECT_EQ(drawnX(), (std::vector<float>{20}));
    a.gameObject().setActive(true);
    a.setEnabled(false);
    EXPECT_EQ(drawnX(), (std::vector<float>{20}));
    a.setEnabled(true);
    auto& group = root->add<eng::CanvasGroup>();  // a new component: the shape is read again
    group.setAlpha(0.0f);
    EXPECT_TRUE(drawnX().empty());
    const long long withGroup = builds();
    group.setAlpha(1.0f);
    EXPECT_EQ(drawnX(), (std::vector<float>{30, 20}));
    EXPECT_EQ(withGroup, first + 1);
    EXPECT_EQ(builds(), withGroup);
}

TEST_F(DrawPlanTest, ChildrenAddedMovedReorderedAndDestroyedShowInTheNextFrame) {
    auto& a = box(*root, "a", 10);
    auto& b = box(*root, "b", 20);
    auto& other = canvas("other", 5);
    EXPECT_EQ(drawnX(), (std::vector<float>{10, 20}));

    box(b.gameObject(), "b1", 5);  // a grandchild, at 20 + 5
    EXPECT_EQ(drawnX(), (std::vector<float>{10, 20, 25}));

    b.gameObject().setSiblingIndex(0);
    EXPECT_EQ(drawnX(), (std::vector<float>{20, 25, 10}));

    a.gameObject().setParent(&other);  // now drawn with the canvas above
    EXPECT_EQ(drawnX(), (std::vector<float>{20, 25, 10}));
    EXPECT_EQ(renderer->draws.back().dst.x, 10.0f);
    a.gameObject().setParent(&b.gameObject());  // back, below b: 20 + 10
    EXPECT_EQ(drawnX(), (std::vector<float>{20, 25, 30}));

    b.gameObject().destroy();  // with both its children
    EXPECT_TRUE(drawnX().empty());
    box(*root, "c", 40);
    EXPECT_EQ(drawnX(), (std::vector<float>{40}));
}

TEST_F(DrawPlanTest, AGraphicAddedToADrawnObjectDrawsInComponentOrder) {
    auto& holder = node(*root, "holder", {10, 0, 10, 10});
    EXPECT_TRUE(drawnX().empty());
    holder.add<eng::Image>().setColor({1, 0, 0, 1});
    holder.add<eng::Image>().setColor({0, 1, 0, 1});
    frame();
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_EQ(renderer->draws[0].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer->draws[1].color, (eng::Color{0, 1, 0, 1}));
}

TEST_F(DrawPlanTest, NestedCanvasesHiddenOrSortedOnTheirOwnFollowTheirFlags) {
    auto& nested = node(*root, "nested", {0, 0, 100, 100});
    auto& inner = nested.add<eng::Canvas>();
    box(nested, "in", 10);
    box(*root, "after", 50);
    EXPECT_EQ(drawnX(), (std::vector<float>{10, 50}));
    inner.setEnabled(false);
    EXPECT_EQ(drawnX(), (std::vector<float>{50}));
    inner.setEnabled(true);
    inner.setOverrideSorting(true);
    inner.setSortOrder(1);  // a layer of its own, above the root
    EXPECT_EQ(drawnX(), (std::vector<float>{50, 10}));
}

TEST_F(DrawPlanTest, AScrollViewSwitchedOffStopsClipping) {
    auto& view = node(*root, "view", {0, 0, 100, 50});
    auto& scroll = view.add<eng::ScrollView>();
    box(view, "row", 10);
    frame();
    EXPECT_EQ(renderer->clips, (std::vector<std::string>{"push 0 0 100 50", "pop"}));
    scroll.setEnabled(false);
    frame();
    EXPECT_TRUE(renderer->clips.empty());
    EXPECT_EQ(renderer->draws.size(), 1u);
}

TEST_F(DrawPlanTest, ACanvasDestroyedAndAnotherMadeDrawsOnlyTheNewOne) {
    box(*root, "old", 10);
    frame();
    root->destroy();
    frame();
    auto& next = canvas("next");
    box(next, "new", 70);
    EXPECT_EQ(drawnX(), (std::vector<float>{70}));
}

}  // namespace
