// The frame calls only the components that have something to run, and finds components by type
// without asking the language: these cases pin down that neither shortcut changes an answer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app.h"

namespace {

using Calls = std::vector<std::string>;

class Headless : public ::testing::Test {
protected:
    Calls calls;
    eng::App app{eng::App::headless({.frameSeconds = 0.125f, .seed = 7})};
    void SetUp() override {
        app.scenes().registerBuilder("Empty", [](eng::Scene&) {});
        app.scenes().load("Empty");
    }
};

// ---- Which components have a hook ------------------------------------------------------------

class Counting : public eng::Component {
public:
    int updates = 0, steps = 0, starts = 0;
};
class UpdatesOnly : public Counting {
public:
    void update() override { ++updates; }
};
class InheritsUpdate final : public UpdatesOnly {};  // the hook comes from its base
class StepsOnly final : public Counting {
public:
    void fixedUpdate() override { ++steps; }
};
class StartsOnly final : public Counting {
public:
    void start() override { ++starts; }
};
class BaseWithout : public Counting {};
class AddsUpdateLater final : public BaseWithout {
public:
    void update() override { ++updates; }
};

class Everything final : public Counting {
public:
    void start() override { ++starts; }
    void update() override { ++updates; }
    void fixedUpdate() override { ++steps; }
};

struct HookCase {
    const char* name;
    Counting& (*add)(eng::GameObject&);
    bool updates, steps, starts;  // which hooks the class has
};
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class Hooks : public Headless, public ::testing::WithParamInterface<HookCase> {};

// Compared with a component that has every hook, made at the same time.
TEST_P(Hooks, RunExactlyTheHooksAClassHas) {
    const HookCase& k = GetParam();
    auto& o = app.scene().spawn("o");
    Counting& c = k.add(o);
    auto& all = app.scene().spawn("all").add<Everything>();
    auto check = [&](const char* when) {
        EXPECT_EQ(c.updates, k.updates ? all.updates : 0) << when;
        EXPECT_EQ(c.steps, k.steps ? all.steps : 0) << when;
        EXPECT_EQ(c.starts, k.starts ? all.starts : 0) << when;
    };
    for (int i = 0; i < 4; ++i) app.step();
    ASSERT_GT(all.steps, 0);
    check("after four frames");
    // Switched off and on again, the class still runs the hooks it has.
    o.setActive(false);
    all.gameObject().setActive(false);
    app.step();
    o.setActive(true);
    all.gameObject().setActive(true);
    for (int i = 0; i < 2; ++i) app.step();
    check("after a pause");
}

const HookCase kHookCases[] = {
    {"update_of_its_own", [](eng::GameObject& o) -> Counting& { return o.add<UpdatesOnly>(); }, true, false, false},
    {"update_inherited", [](eng::GameObject& o) -> Counting& { return o.add<InheritsUpdate>(); }, true, false, false},
    {"update_below_a_base_without", [](eng::GameObject& o) -> Counting& { return o.add<AddsUpdateLater>(); }, true,
     false, false},
    {"fixed_steps_only", [](eng::GameObject& o) -> Counting& { return o.add<StepsOnly>(); }, false, true, false},
    {"start_only", [](eng::GameObject& o) -> Counting& { return o.add<StartsOnly>(); }, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Classes, Hooks, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Switching components during a phase ---------------------------------------------------

class Logger : public eng::Component {
public:
    Logger(Calls& calls, std::string tag, int order) : calls_(calls), tag_(std::move(tag)) { setExecutionOrder(order); }
    void start() override { calls_.push_back(tag_ + ":start"); }
    void update() override {
        calls_.push_back(tag_ + ":update");
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    Calls& calls_;
    std::string tag_;
};

// A component switched on by an earlier one in the same phase runs in that phase when it sorts
// after the one running, and from the next frame when it sorts before it.
TEST_F(Headless, SwitchedOnDuringUpdatesRunsNowOnlyWhenItComesLater) {
    auto& early = app.scene().spawn("early").add<Logger>(calls, "early", -1);
    auto& middle = app.scene().spawn("middle").add<Logger>(calls, "middle", 0);
    auto& late = app.scene().spawn("late").add<Logger>(calls, "late", 1);
    app.step();  // all started
    early.setEnabled(false);
    late.setEnabled(false);
    calls.clear();
    middle.onUpdate = [&] {
        early.setEnabled(true);
        late.setEnabled(true);
        middle.onUpdate = nullptr;
    };
    app.step();
    EXPECT_EQ(calls, (Calls{"middle:update", "late:update"}));
    calls.clear();
    app.step();
    EXPECT_EQ(calls, (Calls{"early:update", "middle:update", "late:update"}));
}

TEST_F(Headless, SwitchedOffDuringUpdatesIsSkippedAtOnce) {
    auto& first = app.scene().spawn("first").add<Logger>(calls, "first", 0);
    auto& second = app.scene().spawn("second").add<Logger>(calls, "second", 0);
    auto& third = app.scene().spawn("third").add<Logger>(calls, "third", 0);
    app.step();
    calls.clear();
    first.onUpdate = [&] { second.gameObject().setActive(false); };
    app.step();
    EXPECT_EQ(calls, (Calls{"first:update", "third:update"}));
    (void)third;
}

// Off and on again inside one frame, many frames in a row: one update per frame, in its place.
TEST_F(Headless, FlickeringComponentKeepsItsPlace) {
    auto& a = app.scene().spawn("a").add<Logger>(calls, "a", 0);
    auto& b = app.scene().spawn("b").add<Logger>(calls, "b", 0);
    auto& c = app.scene().spawn("c").add<Logger>(calls, "c", 0);
    app.step();
    c.onUpdate = [&] {
        b.gameObject().setActive(false);
        b.gameObject().setActive(true);
    };
    for (int i = 0; i < 5; ++i) {
        calls.clear();
        app.step();
        EXPECT_EQ(calls, (Calls{"a:update", "b:update", "c:update"})) << "frame " << i;
    }
    (void)a;
}

// A start that switches on a component that has not started yet starts it in the same phase when
// it comes later.
TEST_F(Headless, StartsSwitchedOnByAnEarlierStartRunInTheSamePhase) {
    auto& later = app.scene().spawn("later").add<Logger>(calls, "later", 1);
    later.setEnabled(false);
    class Switcher final : public eng::Component {
    public:
        explicit Switcher(eng::Component& c) : c_(c) {}
        void start() override { c_.setEnabled(true); }

    private:
        eng::Component& c_;
    };
    app.scene().spawn("switcher").add<Switcher>(later);
    app.step();
    EXPECT_EQ(calls, (Calls{"later:start", "later:update"}));
}

// ---- Finding components by type ------------------------------------------------------------

struct Tagged {
    virtual ~Tagged() = default;
    int tag = 42;
};
// Component is not the first base: its address differs from the object's.
class SecondBase final : public Tagged, public eng::Component {
public:
    int value = 7;
};
class Base : public eng::Component {
public:
    virtual int kind() const { return 1; }
};
class Derived final : public Base {
public:
    int kind() const override { return 2; }
};

TEST_F(Headless, LookupsGiveTheSameObjectAsTheLanguageWould) {
    auto& o = app.scene().spawn("o");
    auto& d = o.add<Derived>();
    auto& s = o.add<SecondBase>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from the filled tables
        EXPECT_EQ(o.get<Base>(), static_cast<Base*>(&d));
        EXPECT_EQ(o.get<Derived>(), &d);
        EXPECT_EQ(o.get<SecondBase>(), &s);
        ASSERT_NE(o.get<Tagged>(), nullptr);
        EXPECT_EQ(o.get<Tagged>(), static_cast<Tagged*>(&s));
        EXPECT_EQ(o.get<Tagged>()->tag, 42);
        EXPECT_EQ(o.get<SecondBase>()->value, 7);
        EXPECT_EQ(app.find<Tagged>(), static_cast<Tagged*>(&s));
        EXPECT_EQ(app.find<Base>()->kind(), 2);
    }
}

// Seventy final classes share the 64 bits that let a lookup skip objects: a shared bit must never
// make one class pass for another.
template <int N>
class Kind final : public eng::Component {};

template <int... N>
void addKinds(eng::GameObject& o, std::integer_sequence<int, N...>) {
    (o.add<Kind<N>>(), ...);
}

TEST_F(Headless, ClassesSharingABitAreStillTold) {
    auto& many = app.scene().spawn("many");
    addKinds(many, std::make_integer_sequence<int, 70>{});
    auto& one = app.scene().spawn("one");
    one.add<Kind<3>>();
    EXPECT_NE(many.get<Kind<69>>(), nullptr);
    EXPECT_NE(one.get<Kind<3>>(), nullptr);
    // Whichever of the others shares Kind<3>'s bit, none of them is on `one`.
    EXPECT_EQ(one.get<Kind<67>>(), nullptr);
    EXPECT_EQ(one.get<Kind<68>>(), nullptr);
    EXPECT_EQ(one.get<Kind<69>>(), nullptr);
    for (eng::GameObject* o : {&many, &one}) {
        std::vector<eng::Component*> all;
        o->getAllInChildren<eng::Component>(all);
        EXPECT_EQ(all.size(), o == &many ? 70u : 1u);
    }
}

class Ordered : public eng::Component {
public:
    explicit Ordered(int order) { setExecutionOrder(order); }
};
class OrderedA final : public Ordered {
public:
    using Ordered::Ordered;
};
class OrderedB final : public Ordered {
public:
    using Ordered::Ordered;
};

// The first in frame order wins, whatever its class: joined components by execution order, then
// creation; those not joined yet after them.
TEST_F(Headless, FindTakesTheFirstInFrameOrderAcrossClasses) {
    auto& a = app.scene().spawn("a").add<OrderedA>(5);
    auto& b = app.scene().spawn("b").add<OrderedB>(-5);
    app.step();
    EXPECT_EQ(app.find<Ordered>(), static_cast<Ordered*>(&b));
    b.gameObject().destroy();
    app.step();
    auto& fresh = app.scene().spawn("fresh").add<OrderedB>(-10);  // not joined yet
    EXPECT_EQ(app.find<Ordered>(), static_cast<Ordered*>(&a));
    a.gameObject().setActive(false);
    app.step();
    EXPECT_EQ(app.find<OrderedB>(), &fresh);
    EXPECT_EQ(app.liveComponentCount(), 2u);
}

}  // namespace

namespace {

class WakeSpy final : public eng::Component {
public:
    explicit WakeSpy(Calls& calls) : calls_(calls) {}
    void awake() override { calls_.push_back("awake"); }
    void start() override { calls_.push_back("start"); }

private:
    Calls& calls_;
};

// Torn down while its batch was still open: it never wakes, whether the batch closes before the
// frame that frees it or after it, and the others of the batch wake and start as usual.
TEST_F(Headless, TornDownInsideAnOpenBatchNeverWakes) {
    for (bool acrossAFrame : {false, true}) {
        calls.clear();
        Calls goneCalls;
        app.beginCreation();
        auto& gone = app.scene().spawn("gone");
        gone.add<WakeSpy>(goneCalls);
        gone.setActive(false);
        gone.destroy();
        if (acrossAFrame) app.step();  // frees `gone` while the batch still lists it
        auto& kept = app.scene().spawn("kept");
        kept.add<WakeSpy>(calls);
        app.endCreation();
        app.step();
        app.step();
        EXPECT_EQ(calls, (Calls{"awake", "start"})) << (acrossAFrame ? "across a frame" : "within a frame");
        EXPECT_TRUE(goneCalls.empty());
        kept.destroy();
        app.step();
    }
}

}  // namespace
