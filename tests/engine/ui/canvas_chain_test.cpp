/*
 * Asks a CanvasChain whether an object is shown and holds the answer against a plain walk up the
 * parents. SetUp builds the tree, expectShown puts the question to both, and the tests change
 * flags, activity, parents or canvases between questions. The question before a change matters as
 * much as the one after it, since it gives the chain something to remember that the change then
 * makes stale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace {

// A window three levels under its root canvas, as the menu windows sit: root (canvas) > panel >
// list > row. The chain must answer as a fresh walk up the tree would, whatever changed since the
// last question.
class CanvasChainTest : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    eng::GameObject* root = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* list = nullptr;
    eng::GameObject* row = nullptr;
    eng::Canvas* rootCanvas = nullptr;
    // One instance serves a whole test, so what it kept from one question is still there at the
    // next.
    eng::CanvasChain chain;

    void SetUp() override {
        root = &app.scene().spawn("root");
        rootCanvas = &root->add<eng::Canvas>();
        panel = &root->addChild("panel");
        list = &panel->addChild("list");
        row = &list->addChild("row");
    }
    // What a walk from the object to its root says.
    static bool walked(const eng::GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const eng::GameObject* p = &o; p; p = p->parent())
            if (const auto* c = p->get<eng::Canvas>(); c && !c->enabled()) return false;
        return true;
    }
    void expectShown(bool shown) {
        EXPECT_EQ(chain.shown(*row), shown);
        // Checks the test's own expectation against the tree, so a wrong expectation is not blamed
        // on the chain.
        EXPECT_EQ(walked(*row), shown);
    }
};

TEST_F(CanvasChainTest, FollowsTheCanvasFlagsAndTheObjectsActivity) {
    expectShown(true);
    rootCanvas->setEnabled(false);
    expectShown(false);
    rootCanvas->setEnabled(true);
    expectShown(true);
    panel->setActive(false);
    expectShown(false);
    panel->setActive(true);
    expectShown(true);
}

TEST_F(CanvasChainTest, SeesACanvasAddedAboveAfterItLooked) {
    expectShown(true);
    // The panel had no canvas when the chain first looked, so remembering only the canvases found
    // then would miss this one.
    auto& own = panel->add<eng::Canvas>();
    own.setEnabled(false);
    expectShown(false);
    own.setEnabled(true);
    expectShown(true);
}

TEST_F(CanvasChainTest, ForgetsACanvasThatIsDestroyed) {
    eng::GameObject& window = list->addChild("window");
    auto& hidden = window.add<eng::Canvas>();
    eng::GameObject& inner = window.addChild("inner");
    hidden.setEnabled(false);
    // Makes the chain look at the canvas that is about to be destroyed.
    EXPECT_FALSE(chain.shown(inner));
    window.destroy();
    app.step();  // the canvas is gone; the chain must not read it
    expectShown(true);
}

TEST_F(CanvasChainTest, FollowsAMoveUnderAHiddenCanvas) {
    eng::GameObject& other = app.scene().spawn("other");
    other.add<eng::Canvas>().setEnabled(false);
    expectShown(true);
    // The row keeps its direct parent; the move happens one level higher and must be noticed all
    // the same.
    list->setParent(&other);
    expectShown(false);
    list->setParent(panel);
    expectShown(true);
}

TEST_F(CanvasChainTest, OneChainAskedAboutAnotherObjectLooksAgain) {
    eng::GameObject& other = app.scene().spawn("other");
    other.add<eng::Canvas>().setEnabled(false);
    eng::GameObject& child = other.addChild("child");
    expectShown(true);
    EXPECT_FALSE(chain.shown(child));
    // The row's answer must not be the hidden one just given for the child.
    expectShown(true);
}

TEST_F(CanvasChainTest, AnswersForMoreNestedCanvasesThanItKeeps) {
    eng::GameObject* o = row;
    std::vector<eng::Canvas*> canvases;
    // With the root's own canvas this puts seven on the path from the innermost object.
    for (int i = 0; i < 6; ++i) {
        o = &o->addChild("nested");
        canvases.push_back(&o->add<eng::Canvas>());
    }
    EXPECT_TRUE(chain.shown(*o));
    rootCanvas->setEnabled(false);  // the farthest one
    EXPECT_FALSE(chain.shown(*o));
    rootCanvas->setEnabled(true);
    // The outermost of the six added here, so a canvas in the middle of the path is tried as well
    // as the farthest.
    canvases.front()->setEnabled(false);
    EXPECT_FALSE(chain.shown(*o));
    canvases.front()->setEnabled(true);
    EXPECT_TRUE(chain.shown(*o));
}

}  // namespace
