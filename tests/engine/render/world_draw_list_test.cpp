/*
 * Compares two ways of listing an app's world drawables: a WorldDrawList kept from one call to the
 * next, and collectWorldDrawables, whose result is the reference. Tests build objects in a
 * headless app, change them, and have the fixture ask for both lists right after each change. One
 * test follows a fixed script, one makes seeded random changes, and the last counts draw calls at
 * the renderer instead. Steps within a test build on each other, so a step may need the state left
 * by those before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/world_drawable.h"

// The kept draw list must give the very order of a fresh walk of the trees, in the frame of every
// change: these tests change the trees and compare the two.
namespace {

// One list serves a whole test, so it has to carry itself over each change from the state it last
// saw; a new list for each comparison would have nothing stale to show. Both vectors hold
// pointers, so they are equal only if the same drawables come in the same order.
class WorldDrawListTest : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    eng::WorldDrawList list;
    std::vector<eng::WorldDrawable*> kept, walked;

    void SetUp() override {
        app.scenes().registerBuilder("A", [this](eng::Scene& s) { square(s.spawn("a")); });
        // Loading B brings in two drawables at different depths, one on a root object and one on
        // its child.
        app.scenes().registerBuilder("B", [this](eng::Scene& s) {
            auto& b = s.spawn("b");
            square(b);
            square(b.addChild("b.0"));
        });
        app.scenes().load("A");
    }
    // Adds a new sprite even if the object has one already, which the tests use to stack drawables
    // on one object.
    eng::Sprite& square(eng::GameObject& o, int order = 0) {
        auto& sp = o.add<eng::Sprite>();
        sp.setSolid(true);
        sp.setSize({0.1f, 0.1f});
        sp.setSortingOrder(order);
        return sp;
    }
    // Both answers for the current state, which need not be at a frame's end.
    void expectSameOrder(const std::string& after) {
        list.collect(app, kept);
        eng::collectWorldDrawables(app, walked);
        // A fatal assertion in a helper leaves only the helper, so the test goes on with its next
        // change.
        ASSERT_EQ(kept, walked) << "after " << after;
    }
};

TEST_F(WorldDrawListTest, EachKindOfChangeShowsAtOnce) {
    eng::GameObject& root = app.scene().spawn("root");
    eng::Sprite& first = square(root.addChild("first"), 1);
    eng::GameObject& second = root.addChild("second");
    square(second, 1);
    eng::GameObject& nested = second.addChild("nested");
    square(nested, 0);
    expectSameOrder("building");
    // Scene A's square, first, second and nested make four; root itself has no sprite.
    ASSERT_EQ(kept.size(), 4u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters: nested moves out from under second before second is destroyed, and no
    // entry after the frame that ends second uses it again.
    const std::vector<Change> changes = {
        {"switching an object off", [&] { second.setActive(false); }},
        {"switching it on again", [&] { second.setActive(true); }},
        {"disabling a drawable", [&] { first.setEnabled(false); }},
        {"enabling it again", [&] { first.setEnabled(true); }},
        {"raising a sorting order", [&] { first.setSortingOrder(5); }},
        {"lowering it below the others", [&] { first.setSortingOrder(-1); }},
        {"giving it back the others' order", [&] { first.setSortingOrder(1); }},
        {"moving an object first among its siblings", [&] { second.setSiblingIndex(0); }},
        {"moving an object to another parent", [&] { nested.setParent(&first.gameObject()); }},
        {"moving an object to the scene root", [&] { nested.setParent(nullptr); }},
        {"a second drawable on one object", [&] { square(second, 1); }},
        {"a new drawable at the end", [&] { square(root.addChild("late"), 1); }},
        {"a new object created switched off",
         [&] {
             auto& o = root.addChild("off");
             // Switched off before the sprite is added, so the drawable joins an object that is
             // already inactive.
             o.setActive(false);
             square(o);
         }},
        {"loading a scene beside", [&] { app.scenes().load("B", eng::LoadMode::Additive); }},
        {"keeping an object alive across scenes", [&] { root.setKeepAlive(); }},
        {"marking a drawable's object for destruction", [&] { second.destroy(); }},
        {"the end of the frame that destroys it", [&] { app.step(); }},
        {"unloading a scene", [&] { app.scenes().unload("B"); }},
        {"the frame after the unload", [&] { app.step(); }},
        {"reloading the unloaded scene", [&] { app.scenes().load("B", eng::LoadMode::Additive); }},
        {"loading a single scene", [&] { app.scenes().load("A"); }},
        {"the frame after it", [&] { app.step(); }},
    };
    for (const auto& c : changes) {
        c.apply();
        expectSameOrder(c.what);
    }
}

// Many changes of every kind in a row, each followed by a comparison, some by a frame: a pool of
// objects switched on and off, popups made and destroyed, orders changed, objects moved.
TEST_F(WorldDrawListTest, RandomChangesKeepTheWalksOrder) {
    // The standard fixes the output of mt19937 but not that of its distributions, so a fixed seed
    // with a plain remainder gives the same picks everywhere.
    std::mt19937 rng(11);
    auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
    std::vector<eng::Handle<eng::GameObject>> objects;
    // Frames free destroyed objects, so the pool holds handles, and this drops the dead and the
    // dying before each pick. That is why the picks below can use get() without a null check.
    auto live = [&] { std::erase_if(objects, [](auto& h) { return !h.get() || h.get()->destroyPending(); }); };
    auto remember = [&](eng::GameObject& o) { objects.push_back(o.handle()); };
    for (int i = 0; i < 4; ++i) {
        auto& r = app.scene().spawn("r" + std::to_string(i));
        remember(r);
        for (int j = 0; j < 3; ++j) {
            auto& c = r.addChild("c");
            square(c, int(pick(3)));
            remember(c);
        }
    }
    bool bLoaded = false;
    for (int step = 0; step < 1500; ++step) {
        live();
        // With an empty pool, pick(0) would take a remainder by zero.
        if (objects.empty()) remember(app.scene().spawn("again"));
        eng::GameObject& o = *objects[pick(objects.size())].get();
        // 0 to 9 have a case and 10 runs a frame, so about 136 of the 1500 steps are frames and
        // the other changes are compared in mid-frame.
        switch (pick(11)) {
            case 0: o.setActive(!o.activeSelf()); break;
            case 1:
                if (auto* d = o.get<eng::Sprite>()) d->setEnabled(!d->enabled());
                break;
            case 2:
                // Orders run from -1 to 2, so ties are frequent and the order among equals is
                // compared too.
                if (auto* d = o.get<eng::Sprite>()) d->setSortingOrder(int(pick(4)) - 1);
                break;
            case 3: {
                auto& c = o.addChild("new");
                square(c, int(pick(3)));
                remember(c);
                break;
            }
            case 4:
                if (objects.size() > 6) o.destroy();
                break;
            case 5: {
                eng::GameObject* to = objects[pick(objects.size())].get();
                bool loop = false;
                // Walks up from the target, itself included; meeting o means the move would put o
                // beneath itself.
                for (eng::GameObject* p = to; p; p = p->parent()) loop = loop || p == &o;
                // Three allowed moves in four go under the target, the fourth to the scene root.
                if (!loop && (pick(4) != 0)) o.setParent(to);
                else if (!loop) o.setParent(nullptr);
                break;
            }
            case 6: o.setSiblingIndex(pick(4)); break;
            case 7: square(o, int(pick(3))); break;
            case 8:
                if (pick(8) == 0) {
                    if (bLoaded) app.scenes().unload("B");
                    else app.scenes().load("B", eng::LoadMode::Additive);
                    // Flipped with each load or unload, so B is not loaded a second time while it
                    // is still there.
                    bLoaded = !bLoaded;
                }
                break;
            case 9:
                if (!o.parent() && pick(10) == 0) o.setKeepAlive();
                break;
            default: app.step(); break;
        }
        expectSameOrder("change " + std::to_string(step));
    }
}

// The render service draws with the kept list: a pool object switched on draws in the same frame.
TEST_F(WorldDrawListTest, TheWorldLayerDrawsWhatTheListHolds) {
    // A cast to a reference throws std::bad_cast if the app runs another renderer, which ends the
    // test here.
    auto& headless = dynamic_cast<eng::HeadlessRenderer&>(app.service<eng::RenderService>().renderer());
    auto& pool = app.scene().spawn("pool");
    for (int i = 0; i < 5; ++i) square(pool.addChild("member")).gameObject().setActive(false);
    app.step();
    EXPECT_EQ(headless.drawCallsThisFrame(), 1);  // scene A's square
    pool.child(3)->setActive(true);
    app.step();
    EXPECT_EQ(headless.drawCallsThisFrame(), 2);
    pool.child(3)->destroy();
    app.step();
    EXPECT_EQ(headless.drawCallsThisFrame(), 1);
}

}  // namespace
