/*
 * Runs tweens inside a headless app, one fixed frame at a time, and checks the values, callbacks
 * and handles that result. A test makes a tween through Tweens, chains its settings on the
 * returned handle, then steps the app so that the tween service moves it on. The fixture keeps a
 * loaded scene with one object and a component that owns most of the tweens. Getters, setters and
 * callbacks hold locals by reference, so frames may be stepped only while those locals are in
 * scope.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using eng::Vec2;

// Does nothing itself. A tween needs an owner whose lifetime it follows, and this is the plainest
// component that can be one.
class Host final : public eng::Component {};

// 1/64 s frames keep every sum of frame lengths exact, so samples land on exact times.
class TweenFixture : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    eng::GameObject* obj = nullptr;
    Host* host = nullptr;
    // Both the source and the sink of valueTo: a tween reads its start here and writes each result
    // back.
    float value = 0.0f;

    // The scene has to be loaded before anything can be spawned into it. Its builder adds nothing,
    // so obj is the only object until a test spawns more.
    void SetUp() override {
        app.scenes().registerBuilder("S", [](eng::Scene&) {});
        app.scenes().load("S");
        obj = &app.scene().spawn("obj");
        host = &obj->add<Host>();
    }
    // Rounds to the nearest whole number of frames: 0.25 s gives int(16.5) = 16 steps, 1.25 s
    // gives 80. Without the added half, a product slightly under a whole number would lose a
    // frame.
    void seconds(float s) {
        for (int n = int(s * 64.0f + 0.5f); n > 0; --n) app.step();
    }
    // Leaves the easing at its default, so tests that expect values in proportion to time must
    // chain Ease::Linear.
    eng::Tween valueTo(float end, float duration) {
        return Tweens::to(
            *host, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenFixture, MovesFromTheValueAtItsFirstStepAndLandsExactlyOnTheEnd) {
    int completions = 0;
    auto t = valueTo(0.3f, 0.5f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    value = 0.1f;  // changed after making the tween, before its first step: this is the start value
    // Half of the 0.5 s is over, so the value is 0.1 + (0.3 - 0.1) * 0.5 = 0.2. Starting from the
    // 0 it held when the tween was made would give 0.15.
    seconds(0.25f);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    EXPECT_TRUE(t.isActive());
    seconds(0.25f);
    // Compared exactly, unlike the halfway value: neither 0.1 nor 0.3 has an exact binary form, so
    // the last step must deliver the end value itself and not a sum that comes close.
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    seconds(1.0f);
    EXPECT_EQ(completions, 1);
    // Adding 10 instead of 1 would tell a run of this new callback apart from a second run of the
    // old one.
    t.setEase(Ease::OutBack).onComplete([&] { completions += 10; }).kill();  // a stale handle is harmless
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DefaultEasingIsOutQuad) {
    // The handle is dropped at once and the tween still runs: a handle refers to a tween but does
    // not keep it alive.
    valueTo(1.0f, 1.0f);
    seconds(0.5f);
    // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 0.75, where linear easing would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenFixture, KillStopsWhereItStandsWithoutEndValueOrCallback) {
    int completions = 0;
    auto t = valueTo(1.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    seconds(0.5f);
    t.kill();
    EXPECT_FALSE(t.isActive());
    seconds(2.0f);
    // The 0.5 reached after 32 of 64 frames has to stay through two more seconds, with no jump to
    // the end and no return to the start.
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, KillAllOfATargetLeavesOtherTargetsRunning) {
    auto& other = app.scene().spawn("other");
    auto a = Tweens::move(*obj, {4, 0}, 1.0f);
    auto b = Tweens::scale(*obj, {2, 2}, 1.0f);
    auto c = Tweens::move(other, {4, 0}, 1.0f);
    auto d = valueTo(1.0f, 1.0f);  // owned by the component, not the object
    // The result is the number of tweens stopped: the move and the scale of obj.
    EXPECT_EQ(Tweens::kill(*obj), 2);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_TRUE(c.isActive());
    EXPECT_TRUE(d.isActive());
    seconds(1.0f);
    // The kill came before any frame, so the move must not have written even its first step.
    EXPECT_EQ(obj->position(), (Vec2{0, 0}));
    EXPECT_EQ(other.position(), (Vec2{4, 0}));
}

TEST_F(TweenFixture, TargetDestroyedMidwayNeverCallsBackNorSetsAgain) {
    auto& victim = app.scene().spawn("victim");
    // One tween below belongs to this component and the other to its object, so that destroying
    // the object is seen to end both kinds.
    auto& probe = victim.add<Host>();
    int sets = 0, completions = 0;
    auto t = Tweens::to(
                 probe, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.5f)
                 .onComplete([&] { ++completions; });
    auto m = Tweens::move(victim, {1, 1}, 0.5f).onComplete([&] { ++completions; });
    seconds(0.25f);
    // The setter has run for a quarter of a second by now; only calls after the destroy would be
    // wrong.
    const int setsBefore = sets;
    victim.destroy();  // marked now, torn down at the end of the frame: the tween stops at once
    seconds(1.0f);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(m.isActive());
    // Ended tweens must also leave the service's count, not just go quiet.
    EXPECT_EQ(app.service<eng::TweenService>().activeCount(), 0u);
}

// The child is freed at the end of the frame, so its last scale is read while it is torn down.
class ScaleAtDestroy final : public eng::Component {
public:
    // The referenced vector is written during teardown, so it must outlive the component.
    explicit ScaleAtDestroy(Vec2& out) : out_(out) {}
    void onDestroy() override { out_ = gameObject().localScale(); }

private:
    Vec2& out_;
};

TEST_F(TweenFixture, ChildOfADestroyedParentCountsAsGone) {
    auto& parent = app.scene().spawn("parent");
    auto& child = parent.addChild("child");
    // Neither the starting scale (1, 1) nor the target (3, 3), so the check at the end also fails
    // if onDestroy never ran.
    Vec2 lastScale{-1, -1};
    child.add<ScaleAtDestroy>(lastScale);
    int completions = 0;
    // Would complete in the very frame the parent is marked: the child goes with the parent.
    Tweens::scale(child, {3, 3}, 1.0f / 64.0f).onComplete([&] { ++completions; });
    // Only the parent is marked, not the tween's own target, so the tween has to take the
    // ancestors into account.
    parent.destroy();
    app.step();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(lastScale, (Vec2{1, 1}));
}

TEST_F(TweenFixture, OwnerAlreadyGoneGetsAnInactiveHandle) {
    auto& gone = app.scene().spawn("gone");
    // Destruction waits for the end of the frame, so the reference may still be passed to move
    // below although the object already counts as gone.
    gone.destroy();
    auto t = Tweens::move(gone, {1, 1}, 0.5f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(app.service<eng::TweenService>().activeCount(), 0u);
}

TEST_F(TweenFixture, RealTimeRunsAtTimeScaleZeroWhileGameTimeStandsStill) {
    float real = 0.0f;
    int realDone = 0, gameDone = 0;
    Tweens::to(
        *host, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
        .setEase(Ease::Linear)
        .setRealTime()
        .onComplete([&] { ++realDone; });
    valueTo(1.0f, 0.5f).setEase(Ease::Linear).onComplete([&] { ++gameDone; });
    seconds(0.25f);
    app.setTimeScale(0.0f);
    // The real-time tween has now had 0.25 + 0.125 s of its 0.5 s and stands at 0.75. The
    // game-time tween had only the first 0.25 s and stays at 0.5.
    seconds(0.125f);
    EXPECT_EQ(real, 0.75f);
    EXPECT_EQ(value, 0.5f);
    seconds(1.0f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(value, 0.5f);
    app.setTimeScale(1.0f);
    // Exactly the 0.25 s the frozen tween still lacked: it resumes where it stopped and neither
    // restarts nor catches up on the pause.
    seconds(0.25f);
    EXPECT_EQ(gameDone, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, ScaledTimeAdvancesGameTweensAtTheScale) {
    valueTo(1.0f, 1.0f).setEase(Ease::Linear);
    app.setTimeScale(0.5f);
    // One second of frames at scale 0.5 is half a second of game time, half of the tween's length.
    seconds(1.0f);
    EXPECT_EQ(value, 0.5f);
}

struct LoopSample {
    // Seconds since the tweens started. Must rise from row to row, because the test steps forward
    // by the difference.
    float at;
    float yoyo;     // 0 -> 1 over 1 s, linear, yoyo forever
    float restart;  // the same with restart rounds
};
// At a whole second the restart column already shows the next round's start, 0, while yoyo is at a
// turning point. At 3.75 s the fourth round is three quarters done and runs backwards for yoyo: 1
// - 0.75 = 0.25, against 0.75 for restart.
constexpr LoopSample kLoopSamples[] = {
    {0.25f, 0.25f, 0.25f}, {1.0f, 1.0f, 0.0f},    {1.25f, 0.75f, 0.25f}, {2.0f, 0.0f, 0.0f},
    {2.5f, 0.5f, 0.5f},    {3.75f, 0.25f, 0.75f}, {5.0f, 1.0f, 0.0f},
};

TEST_F(TweenFixture, EndlessLoopsFollowTheirRounds) {
    float yoyo = 0.0f, restart = 0.0f;
    int completions = 0;
    Tweens::to(
        *host, [] { return 0.0f; }, [&](float v) { yoyo = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Yoyo)
        .onComplete([&] { ++completions; });
    Tweens::to(
        *host, [] { return 0.0f; }, [&](float v) { restart = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Restart);
    float now = 0.0f;
    for (const auto& s : kLoopSamples) {
        // The table holds absolute times, so this covers only the gap: from 1.25 to 2.0 it steps
        // 0.75 s, or 48 frames.
        seconds(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(yoyo, s.yoyo) << "yoyo at " << s.at;
        EXPECT_FLOAT_EQ(restart, s.restart) << "restart at " << s.at;
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(app.service<eng::TweenService>().activeCount(), 2u);
}

TEST_F(TweenFixture, YoyoEasesBackAlongTheMirroredCurve) {
    Tweens::to(
        *host, [] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .setLoops(2, LoopType::Yoyo);
    // A quarter into the way back the curve is read at 1 - 0.25 = 0.75, giving 1 - 0.25^2 =
    // 0.9375. Easing the return afresh would give 1 - OutQuad(0.25) = 0.5625 instead.
    seconds(1.25f);
    EXPECT_FLOAT_EQ(value, 0.9375f);  // OutQuad at 0.75 of the way back
}

TEST_F(TweenFixture, FiniteLoopsCompleteOnceAtTheirLastRound) {
    struct Case {
        int rounds;
        LoopType type;
        // With yoyo an even number of rounds ends at the start value and an odd number at the end
        // value; restart rounds finish at the end value.
        float endValue;
    };
    for (Case c : {Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 1.0f}, Case{3, LoopType::Restart, 1.0f}}) {
        // Captured by reference and gone after this pass, so the tween has to be finished before
        // the pass ends; the full second stepped below sees to that.
        int completions = 0;
        // A tween starts from the current value, and the case before may have left 1 here.
        value = 0.0f;
        auto t =
            valueTo(1.0f, 0.5f).setEase(Ease::Linear).setLoops(c.rounds, c.type).onComplete([&] { ++completions; });
        // Stops one frame short of the end: two rounds of 0.5 s are 64 frames, of which 63 are
        // stepped. The callback must not have run at an inner round's end either.
        seconds(0.5f * float(c.rounds) - 1.0f / 64.0f);
        EXPECT_EQ(completions, 0);
        seconds(1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, c.endValue);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenFixture, OneLongFrameCarriesTheRestIntoTheNextRound) {
    // Two whole rounds use up 1.0 s of the long frame. The 0.25 s left over must still count, or
    // the value would rest at a round boundary, on 0 or 1.
    valueTo(1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    app.step(1.25f);  // two and a half rounds: halfway back down
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenFixture, ZeroLengthTweenCompletesAtItsFirstStepAndNotBefore) {
    int completions = 0;
    valueTo(5.0f, 0.0f).onComplete([&] { ++completions; });
    app.setTimeScale(0.0f);
    seconds(0.25f);
    EXPECT_EQ(completions, 0);  // frozen game time does not finish even a zero-length tween
    app.setTimeScale(1.0f);
    // The first frame in which game time moves brings both the end value and the callback.
    app.step();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, TweensMadeByCallbacksWaitForTheNextFrame) {
    std::vector<std::string> order;
    float second = 0.0f;
    // Exactly one frame long, so the callback runs inside the first step, while the service is
    // busy advancing tweens.
    valueTo(1.0f, 1.0f / 64.0f).onComplete([&] {
        order.push_back("first done");
        Tweens::to(
            *host, [&] { return second; },
            [&](float v) {
                second = v;
                order.push_back("second set");
            },
            1.0f, 1.0f);
    });
    app.step();
    // No "second set" yet: a tween added during a step must not be advanced by that same step.
    EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
    app.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second set"}));
    EXPECT_GT(second, 0.0f);
}

TEST_F(TweenFixture, CallbackMayKillTweensLaterInTheSameStep) {
    float other = 0.0f;
    // Starts as an empty handle. The callback captures the variable, so when it runs it kills
    // whatever tween was assigned in the meantime.
    eng::Tween victim;
    valueTo(1.0f, 1.0f / 64.0f).onComplete([&] { victim.kill(); });
    victim = Tweens::to(
        *host, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    seconds(0.5f);
    // Still 0 means the victim was never set, not even in the frame that killed it, so a kill has
    // to take effect within the running step.
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(victim.isActive());
}

TEST_F(TweenFixture, CallbackThatRebuildsAScenePassesOverTheTweensOfTheOldOne) {
    app.scenes().registerBuilder("Map", [](eng::Scene& s) { s.spawn("walker"); });
    // Additive loading keeps scene S, and with it the host that owns the reloading tween.
    app.scenes().load("Map", eng::LoadMode::Additive);
    int reloads = 0;
    valueTo(1.0f, 0.25f).onComplete([&] {
        ++reloads;
        app.scenes().load("Map", eng::LoadMode::Additive);  // unloads the old copy at once
    });
    // Dangles once the callback has rebuilt the scene; after that only the handle may be asked
    // about the walker.
    auto* walker = &app.scenes().find("Map")->root(0);
    auto walkerHandle = walker->handle();
    int setsOnDeadWalker = 0, walkerDone = 0;
    // Just as long as the reloading tween, so it would finish in the very step that frees its
    // target. Neither its setter nor its callback may run from then on.
    Tweens::to(
        *walker, [] { return 0.0f; },
        [&](float) {
            if (!walkerHandle) ++setsOnDeadWalker;
        },
        1.0f, 0.25f)
        .onComplete([&] { ++walkerDone; });
    seconds(0.5f);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(setsOnDeadWalker, 0);
    EXPECT_EQ(walkerDone, 0);
    EXPECT_FALSE(walkerHandle);
}

TEST_F(TweenFixture, HelpersDriveWorldPositionLocalScaleAndLocalY) {
    auto& parent = app.scene().spawn("parent");
    parent.setLocalPosition({10, 0});
    auto& child = parent.addChild("child");
    child.setLocalPosition({1, 2});
    obj->setLocalPosition({7, 1});
    // The child starts at world (11, 2). Halfway to (20, 4) is (15.5, 3), and taking off the
    // parent's (10, 0) leaves (5.5, 3) locally.
    Tweens::move(child, {20, 4}, 0.5f).setEase(Ease::Linear);
    Tweens::scale(*obj, {3, 5}, 0.5f).setEase(Ease::Linear);
    // Runs beside the scale tween on the same object. It must leave x at 7 while y goes from 1 to
    // 8, passing 4.5 halfway.
    Tweens::localY(*obj, 8.0f, 0.5f).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_EQ(child.localPosition(), (Vec2{5.5f, 3}));  // halfway in world space is halfway locally here
    EXPECT_EQ(obj->localPosition(), (Vec2{7, 4.5f}));
    seconds(0.25f);
    EXPECT_EQ(child.position(), (Vec2{20, 4}));
    EXPECT_EQ(obj->localScale(), (Vec2{3, 5}));
    EXPECT_EQ(obj->localPosition(), (Vec2{7, 8}));
}

TEST_F(TweenFixture, HelpersFadeSpritesAndImagesFromTheirCurrentColour) {
    auto& sprite = obj->add<eng::Sprite>();
    auto& image = app.scene().spawn("fade").add<eng::Image>();
    auto& tinted = app.scene().spawn("tint").add<eng::Image>();
    sprite.setColor({1, 1, 1, 0});
    image.setColor({0, 0, 0, 0.5f});
    tinted.setColor({1, 0, 0, 1});
    Tweens::alpha(sprite, 1.0f, 0.5f).setEase(Ease::Linear);
    Tweens::alpha(image, 1.0f, 0.5f).setEase(Ease::Linear);
    // Moves all four channels together: red falls, blue rises and alpha falls, so each of these
    // three is 0.5 at the midpoint.
    Tweens::color(tinted, {0, 0, 1, 0}, 0.5f).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_EQ(sprite.color(), (eng::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(image.color(), (eng::Color{0, 0, 0, 0.75f}));  // only the alpha moves
    EXPECT_EQ(tinted.color(), (eng::Color{0.5f, 0, 0.5f, 0.5f}));
    seconds(0.25f);
    EXPECT_EQ(sprite.color().a, 1.0f);
    EXPECT_EQ(tinted.color(), (eng::Color{0, 0, 1, 0}));
}

}  // namespace
