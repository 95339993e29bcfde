/*
 * Drives a headless app frame by frame and compares the component hooks that ran, and their order,
 * with an expected log. Spies append to one list owned by the fixture, so entries from several
 * objects interleave in the order they really happened. Creation and activation log awake and
 * onEnable straight away, whereas start, update and fixedUpdate wait for a step of the app. A
 * table of short scripts covers activation and destruction, and separate cases cover templates,
 * execution order, fixed steps, the main thread queue and late additions to a dying object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "tests/support/case_names.h"

namespace {

using Calls = std::vector<std::string>;

// Records every hook it receives, with an optional tag so several spies can share one log.
class Spy : public eng::Component {
public:
    Spy(Calls& calls, std::string tag = "") : calls_(calls), tag_(std::move(tag)) {}
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

protected:
    Calls& calls() { return calls_; }

private:
    // An untagged spy logs "start", one tagged "early" logs "early:start".
    void log(const char* hook) { calls_.push_back(tag_.empty() ? hook : tag_ + ":" + hook); }
    // Held by reference, so the list has to outlive the component, including the hooks that run
    // during teardown.
    Calls& calls_;
    std::string tag_;
};

// Power-of-two frame lengths keep float time exact. Most tests look at the other hooks only and
// filter fixedUpdate out.
class HeadlessScene : public ::testing::Test {
protected:
    Calls calls;  // before the app: spies log into it while the app shuts down
    eng::App app{eng::App::headless({.frameSeconds = 0.125f, .seed = 7})};
    void SetUp() override {
        app.scenes().registerBuilder("Empty", [](eng::Scene&) {});
        app.scenes().load("Empty");
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }
    // Matches by substring, so tagged entries such as "early:fixedUpdate" are dropped too. It
    // builds a copy and leaves the log itself untouched.
    Calls withoutSteps() const {
        Calls out;
        for (auto& c : calls)
            if (c.find("fixedUpdate") == std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(HeadlessScene, DeactivationStopsUpdatesAtOnce) {
    auto& probe = app.scene().spawn("probe");
    probe.add<Spy>(calls);
    stepFrames(1);
    probe.setActive(false);
    stepFrames(3);
    // One update from the first frame and none from the three after it; onDisable comes from
    // setActive itself.
    EXPECT_EQ(withoutSteps(), (Calls{"awake", "onEnable", "start", "update", "onDisable"}));
}

struct LifecycleCase {
    const char* name;
    // A plain function pointer, so the scripts cannot capture anything and get the object, app and
    // log as arguments.
    void (*script)(eng::GameObject& obj, eng::App& app, Calls& calls);
    Calls expected;
};
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

void stepOnce(eng::App& app) { app.step(); }

const LifecycleCase kLifecycle[] = {
    {"CreatedActive",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         o.add<Spy>(c);
         stepOnce(a);
         stepOnce(a);
     },
     {"awake", "onEnable", "start", "update", "update"}},
    {"CreatedInactiveWakesOnFirstActivation",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         o.setActive(false);
         o.add<Spy>(c);
         stepOnce(a);
         // The bars mark positions in the log. Nothing before the first one shows that a frame
         // does not wake an inactive object, and the hooks between the two show that setActive
         // wakes it without waiting for a frame.
         c.push_back("|");
         o.setActive(true);
         c.push_back("|");
         stepOnce(a);
     },
     {"|", "awake", "onEnable", "|", "start", "update"}},
    {"ReactivationEnablesAgainWithoutSecondAwakeOrStart",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         o.add<Spy>(c);
         stepOnce(a);
         o.setActive(false);
         // Off and on with no frame in between still gives the onDisable and onEnable pair; the
         // next frame then goes straight to update, since start has already run.
         o.setActive(true);
         stepOnce(a);
     },
     {"awake", "onEnable", "start", "update", "onDisable", "onEnable", "update"}},
    {"DisabledComponentGetsNoUpdateButStaysAwake",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         auto& s = o.add<Spy>(c);
         stepOnce(a);
         // Switches the component and not its object, yet gives the same hooks as deactivating the
         // object does.
         s.setEnabled(false);
         stepOnce(a);
         s.setEnabled(true);
         stepOnce(a);
     },
     {"awake", "onEnable", "start", "update", "onDisable", "onEnable", "update"}},
    {"DestroyTakesEffectAtEndOfFrame",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         o.add<Spy>(c);
         stepOnce(a);
         // This only requests destruction: the object gets one more update in the next frame and
         // its last two hooks after that. The second step shows that nothing follows.
         o.destroy();
         c.push_back("|");
         stepOnce(a);
         stepOnce(a);
     },
     {"awake", "onEnable", "start", "update", "|", "update", "onDisable", "onDestroy"}},
    {"DestroyedWhileInactiveSkipsDisable",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         o.add<Spy>(c);
         stepOnce(a);
         // onDisable runs here, so the destruction that follows must not run it a second time.
         o.setActive(false);
         o.destroy();
         stepOnce(a);
     },
     {"awake", "onEnable", "start", "update", "onDisable", "onDestroy"}},
    {"NeverActivatedObjectIsDestroyedWithoutHooks",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         // Has to come before add, because a component added to an active object would wake at
         // once and then be owed an onDestroy.
         o.setActive(false);
         o.add<Spy>(c);
         o.destroy();
         stepOnce(a);
     },
     {}},
    {"ParentDeactivationReachesChild",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         auto& child = o.addChild("child");
         child.add<Spy>(c);
         stepOnce(a);
         o.setActive(false);
         stepOnce(a);
         o.setActive(true);
     },
     {"awake", "onEnable", "start", "update", "onDisable", "onEnable"}},
    {"InactiveChildStaysAsleepWhenParentActivates",
     [](eng::GameObject& o, eng::App& a, Calls& c) {
         auto& child = o.addChild("child");
         // The child's own switch is off, so turning the parent off and on must not wake it.
         child.setActive(false);
         child.add<Spy>(c);
         o.setActive(false);
         o.setActive(true);
         stepOnce(a);
     },
     {}},
};

class Lifecycle : public HeadlessScene, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInOrder) {
    auto& obj = app.scene().spawn("obj");
    GetParam().script(obj, app, calls);
    EXPECT_EQ(withoutSteps(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(kLifecycle), test_support::CaseName());

class Wired : public eng::Component {
public:
    eng::Component* other = nullptr;
    bool sawOther = false;
    // Remembers whether the link was already there at wake time; a later look at the pointer could
    // not tell when it was set.
    void awake() override { sawOther = other != nullptr; }
};

TEST_F(HeadlessScene, TemplateComponentsWakeAfterTheTemplateIsBuilt) {
    eng::Template t{"bullet", [](eng::GameObject& o) {
                        auto& w = o.add<Wired>();
                        // The link is made after the first add has returned. If awake ran inside
                        // add, as it does outside a batch, the first component would still see
                        // null.
                        w.other = &o.add<Wired>();
                    }};
    auto& obj = app.instantiate(t, eng::Vec2{3, 4});
    // Only the first of the two components has a link, so this also depends on get returning the
    // one added first.
    EXPECT_TRUE(obj.get<Wired>()->sawOther);
    EXPECT_EQ(obj.position(), (eng::Vec2{3, 4}));
}

// Instantiates a template from its awake, as pools and managers do while a scene is being built.
class Spawner : public Spy {
public:
    Spawner(Calls& c) : Spy(c, "spawner") {}
    void awake() override {
        Spy::awake();
        // The inner object wakes completely before instantiate returns, though the batch that
        // holds the spawner is still open.
        app().instantiate(eng::Template{"spawned", [this](eng::GameObject& o) { o.add<Spy>(log_, "spawned"); }});
        log_.push_back("spawner:awake returns");
    }
    Calls& log_ = calls();
};

TEST_F(HeadlessScene, ATemplateMadeInsideAwakeWakesWithoutDisturbingTheOuterBatch) {
    // Adding both components inside a builder puts them in one batch. The sibling therefore stays
    // asleep until the spawner has finished awake and onEnable, and the nested template must not
    // wake it early.
    app.scenes().registerBuilder("Nested", [this](eng::Scene& s) {
        auto& o = s.spawn("o");
        o.add<Spawner>(calls);
        o.add<Spy>(calls, "sibling");
    });
    app.scenes().load("Nested");
    EXPECT_EQ(withoutSteps(), (Calls{"spawner:awake", "spawned:awake", "spawned:onEnable", "spawner:awake returns",
                                     "spawner:onEnable", "sibling:awake", "sibling:onEnable"}));
}

class Early : public Spy {
public:
    using Spy::Spy;
    // Lower values run first, so -100 goes ahead of a component that keeps the default.
    Early(Calls& c, std::string tag) : Spy(c, std::move(tag)) { setExecutionOrder(-100); }
};

TEST_F(HeadlessScene, ExecutionOrderRunsEarlierComponentsFirst) {
    // Created in the opposite order to the one expected, so creation order alone would fail the
    // test.
    app.scene().spawn("a").add<Spy>(calls, "late");
    app.scene().spawn("b").add<Early>(calls, "early");
    // Drops the awake and onEnable entries, which were logged at creation and do not follow
    // execution order here.
    calls.clear();
    stepFrames(1);
    EXPECT_EQ(withoutSteps(), (Calls{"early:start", "late:start", "early:update", "late:update"}));
}

TEST_F(HeadlessScene, FixedStepsFollowGameTimeAndStopAtScaleZero) {
    // 0.125 s frames hold six 0.02 s steps with 0.005 s left over, carried into the next frame.
    auto& obj = app.scene().spawn("obj");
    obj.add<Spy>(calls);
    stepFrames(1);
    auto steps = [&] { return std::count(calls.begin(), calls.end(), "fixedUpdate"); };
    EXPECT_EQ(steps(), 6);
    // At full speed the next four frames would add 25 steps; at scale zero the running total has
    // to stay at 6.
    app.setTimeScale(0.0f);
    stepFrames(4);
    EXPECT_EQ(steps(), 6);
    app.setTimeScale(1.0f);
    stepFrames(4);
    EXPECT_EQ(steps(), 6 + 25);  // 0.5 s + 0.005 s carried = 25 steps
}

TEST_F(HeadlessScene, BadTimeScaleStopsGameTimeAndLeavesNoTrace) {
    auto& obj = app.scene().spawn("obj");
    obj.add<Spy>(calls);
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for values below zero would let it through.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        app.setTimeScale(bad);
        EXPECT_EQ(app.time().timeScale, 0.0f);
        stepFrames(2);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixedUpdate"), 0);
    app.setTimeScale(1.0f);
    stepFrames(1);
    // Exactly six, as in a fresh app: a negative or NaN amount left in the carried time would
    // change this count.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixedUpdate"), 6);
}

TEST_F(HeadlessScene, LongFramesRunAtMostEightSteps) {
    auto& obj = app.scene().spawn("obj");
    obj.add<Spy>(calls);
    // One second would hold 50 steps of 0.02 s, so the cap decides the count.
    app.step(1.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixedUpdate"), eng::Time::kMaxFixedStepsPerFrame);
}

TEST_F(HeadlessScene, MainThreadQueueDrainsBeforeAnyHook) {
    auto& obj = app.scene().spawn("obj");
    obj.add<Spy>(calls);
    app.mainThread().post([&] { calls.push_back("posted"); });
    stepFrames(1);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[2], "posted");  // after awake and onEnable, which ran at creation
    EXPECT_EQ(calls[3], "start");
}

#ifdef NDEBUG  // a debug build stops at the assert first; a release build must stay sound
// Its onDestroy keeps building on its dying object, as a careless effect might.
class Rebuilder : public eng::Component {
public:
    explicit Rebuilder(Calls& calls) : calls_(calls) {}
    // Runs while the object is being destroyed, and adds both a component to it and a child with a
    // component of its own.
    void onDestroy() override {
        gameObject().add<Spy>(calls_, "late");
        gameObject().addChild("late").add<Spy>(calls_, "child");
    }

private:
    Calls& calls_;
};

TEST_F(HeadlessScene, WhatIsAddedToADestroyedObjectNeverJoinsTheFrame) {
    auto& obj = app.scene().spawn("dying");
    obj.add<Rebuilder>(calls);
    stepFrames(1);
    obj.destroy();
    stepFrames(3);  // the object's memory is gone after the first of these
    // The whole log is compared, fixed steps included, so even a single hook from either late spy
    // would show up.
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(app.liveComponentCount(), 0u);
}
#endif

// In every build: past the last child there is no object, never the parent or a sibling that a
// miswired view would then write into.
TEST_F(HeadlessScene, ChildIndexOutOfRangeGivesNoObject) {
    auto& obj = app.scene().spawn("view");
    obj.addChild("only");
    EXPECT_EQ(obj.child(1), nullptr);
    // The largest index there is. A bound check written as index + 1 <= count would wrap to zero
    // and accept it.
    EXPECT_EQ(obj.child(std::size_t(-1)), nullptr);
    ASSERT_NE(obj.child(0), nullptr);
    EXPECT_EQ(obj.child(0)->name(), "only");
    EXPECT_EQ(obj.child(0)->child(0), nullptr);
}

}  // namespace
