/*
 * Checks what happens to objects, lookups and handles when scenes are loaded, rebuilt and
 * unloaded, and how child transforms combine with their parent's. The fixture loads a UI scene and
 * adds a Map scene whose builder spawns a manager with a counter. The counter writes through
 * pointers into the fixture, so its tallies can still be read after the scene has gone.
 */
#include <gtest/gtest.h>

#include "engine/core/app.h"

namespace {

class Counter : public eng::Component {
public:
    int* updates;
    int* starts;
    Counter(int* u, int* s) : updates(u), starts(s) {}
    void start() override { ++*starts; }
    void update() override { ++*updates; }
};

class Manager : public eng::Component {};

class SceneRebuild : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    int oldUpdates = 0, newUpdates = 0, starts = 0;
    // Read each time the Map builder runs. Redirecting it before a reload makes the new counter
    // write to the other tally, which separates updates of the old instance from those of the new
    // one.
    int* target = &oldUpdates;
    void SetUp() override {
        app.scenes().registerBuilder("UI", [](eng::Scene& s) { s.spawn("ui"); });
        app.scenes().registerBuilder("Map", [this](eng::Scene& s) {
            auto& o = s.spawn("manager");
            o.add<Manager>();
            o.add<Counter>(target, &starts);
        });
        app.scenes().load("UI");
        app.scenes().load("Map", eng::LoadMode::Additive);
    }
};

TEST_F(SceneRebuild, LookupFindsTheNewInstanceAndTheOldOneGetsNoUpdate) {
    app.step();
    Manager* before = app.find<Manager>();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(oldUpdates, 1);

    target = &newUpdates;
    app.scenes().load("Map", eng::LoadMode::Additive);  // rebuild in one call
    Manager* after = app.find<Manager>();
    ASSERT_NE(after, nullptr);
    // The old pointer is only compared here; its object went with the replaced scene.
    EXPECT_NE(after, before);
    EXPECT_EQ(app.scenes().active().name(), "UI");  // additive keeps the active scene

    app.step();
    EXPECT_EQ(oldUpdates, 1);
    EXPECT_EQ(newUpdates, 1);
    EXPECT_EQ(starts, 2);
}

TEST_F(SceneRebuild, RebuiltSceneStartsOnTheNextFrame) {
    app.step();
    target = &newUpdates;
    app.scenes().load("Map", eng::LoadMode::Additive);
    // Loading alone does not run start; the count is still the one from the first instance.
    EXPECT_EQ(starts, 1);
    app.step();
    EXPECT_EQ(starts, 2);
}

TEST_F(SceneRebuild, HandlesExpireWithTheirScene) {
    eng::Handle<Manager> h = app.find<Manager>()->handleAs<Manager>();
    eng::Handle<eng::GameObject> obj = h->gameObject().handle();
    app.scenes().unload("Map");
    // Both handles turn empty as soon as unload returns, with no frame in between.
    EXPECT_FALSE(h);
    EXPECT_FALSE(obj);
    EXPECT_EQ(app.find<Manager>(), nullptr);
    app.step();
    EXPECT_EQ(oldUpdates, 0);
}

TEST_F(SceneRebuild, SingleLoadKeepsOnlyKeepAliveObjects) {
    auto& keep = app.scene().spawn("watchdog");
    keep.add<Manager>();
    keep.setKeepAlive();
    // Removes the other Manager, so that the lookup below can only find the kept one.
    app.scenes().unload("Map");
    app.scenes().load("UI");
    EXPECT_EQ(app.scenes().find("Map"), nullptr);
    EXPECT_EQ(app.find<Manager>(), keep.get<Manager>());
    EXPECT_EQ(&keep.scene(), &app.scenes().keepAlive());
}

TEST_F(SceneRebuild, DisabledComponentOnActiveObjectIsFoundButInactiveObjectIsNot) {
    app.scenes().unload("Map");
    auto& hidden = app.scene().spawn("hidden");
    hidden.add<Manager>();
    hidden.setActive(false);
    EXPECT_EQ(app.find<Manager>(), nullptr);
    auto& shown = app.scene().spawn("shown");
    shown.add<Manager>().setEnabled(false);
    EXPECT_EQ(app.find<Manager>(), shown.get<Manager>());
}

TEST(ObjectTree, ChildrenByIndexAndNameAndWorldPosition) {
    eng::App app{eng::App::headless({})};
    app.scenes().registerBuilder("S", [](eng::Scene& s) {
        auto& root = s.spawn("root");
        root.setLocalPosition({10, 0});
        root.setLocalScale({2, 2});
        root.addChild("a");
        root.addChild("b").setLocalPosition({1, 1});
    });
    app.scenes().load("S");
    auto& root = *app.scene().findRoot("root");
    EXPECT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.child(1)->name(), "b");
    // World position is parent position plus scaled local position: 10 + 2 * 1 = 12 and 0 + 2 * 1
    // = 2.
    EXPECT_EQ(root.findChild("b")->position(), (eng::Vec2{12, 2}));
    root.findChild("b")->setPosition({14, 4});
    // The way back divides by the scale: (14 - 10) / 2 = 2 and (4 - 0) / 2 = 2.
    EXPECT_EQ(root.findChild("b")->localPosition(), (eng::Vec2{2, 2}));
    root.findChild("b")->setSiblingIndex(0);
    EXPECT_EQ(root.child(0)->name(), "b");
    EXPECT_EQ(root.findChild("missing"), nullptr);
}

}  // namespace
