/*
 * Plays tween sequences inside a headless app, stepping it by hand and checking state at chosen
 * frames. The main subject is Notice, which builds one sequence that pops a panel in, holds it,
 * then shrinks, fades and hides it. The fixture sets up the scene, the owner component and the
 * hidden panel. Later tests build smaller sequences to check callback order, start values and what
 * happens when a member is killed or an owner or target destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/tween/tween_service.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace {

using eng::Ease;
using eng::Tweens;
using eng::Vec2;

// An empty component that only serves as the owner a sequence is tied to.
class Host final : public eng::Component {};

// A pop-in notice: shrunk to nothing, pops to full size (OutBack), holds, then shrinks and fades
// (OutQuad), then hides itself. Showing it again restarts it; the old run never hides.
struct Notice {
    eng::GameObject* panel = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Sequence run;
    int hides = 0;

    void show(eng::Component& owner) {
        panel->setActive(true);
        // The old run must be stopped before its handle is overwritten, or it would play on and
        // hide the panel in the middle of the new run. On the first show the handle is still
        // empty, so kill has to accept that.
        run.kill();
        // Timeline: pop from 0 to 0.5 s, hold to 2.0 s, shrink and fade side by side to 2.5 s. The
        // callbacks capture this, so the Notice must not move while a run is active.
        run = Tweens::sequence(owner)
                  .startWith([this] {
                      panel->setLocalScale({0, 0});
                      group->setAlpha(1.0f);
                  })
                  .append(Tweens::scale(*panel, {1, 1}, 0.5f).setEase(Ease::OutBack))
                  .appendInterval(1.5f)
                  .append(Tweens::scale(*panel, {0, 0}, 0.5f).setEase(Ease::OutQuad))
                  .join(Tweens::alpha(*group, 0.0f, 0.5f).setEase(Ease::OutQuad))
                  .onComplete([this] {
                      panel->setActive(false);
                      ++hides;
                  });
    }
};

class SequenceFixture : public ::testing::Test {
protected:
    // 1/64 s is exact in binary floating point, so frame times add up without drift: 32 frames are
    // exactly 0.5 s and the notice ends on frame 160.
    eng::App app{eng::App::headless({.frameSeconds = 1.0f / 64.0f})};
    Host* host = nullptr;
    Notice notice;

    void SetUp() override {
        app.scenes().registerBuilder("UI", [](eng::Scene&) {});
        app.scenes().load("UI");
        auto& root = app.scene().spawn("message");
        host = &root.add<Host>();
        notice.panel = &root.addChild("short");
        notice.group = &notice.panel->add<eng::CanvasGroup>();
        // The panel starts hidden, so a visible panel later proves that show activated it.
        notice.panel->setActive(false);
    }
    void frames(int n) {
        for (; n > 0; --n) app.step();
    }
    float scale() const { return notice.panel->localScale().x; }
};

TEST_F(SequenceFixture, StartStateIsAppliedWhenTheSequenceIsMade) {
    notice.panel->setLocalScale({1, 1});
    notice.group->setAlpha(0.25f);
    notice.show(*host);
    // No frame has been stepped since show, so these values can only come from startWith running
    // while the sequence is built.
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_EQ(notice.group->alpha(), 1.0f);
    EXPECT_TRUE(notice.panel->activeSelf());
}

TEST_F(SequenceFixture, NoticePopsHoldsShrinksAndHidesAfterTwoAndAHalfSeconds) {
    notice.show(*host);
    struct Sample {
        int frame;  // at 64 frames a second
        float scale, alpha;
    };
    const Sample samples[] = {
        {32, 1.0f, 1.0f},     // 0.5 s: popped in, exactly full size after the overshoot
        {128, 1.0f, 1.0f},    // 2.0 s: end of the hold
        {144, 0.25f, 0.25f},  // 2.25 s: OutQuad halfway is three quarters of the way
        {159, 0.0f, 0.0f},    // last frame before the end: values checked loosely below
    };
    int at = 0;
    for (const auto& s : samples) {
        // Sample frames count from the start, so only the difference to the previous sample is
        // stepped.
        frames(s.frame - at);
        at = s.frame;
        if (s.frame == 159) {
            // At frame 159 the shrink is 31/32 done. OutQuad leaves (1/32)^2 of the scale, about
            // 0.00098, which is just below the limit but not yet zero.
            EXPECT_LT(scale(), 0.001f);
            EXPECT_GT(scale(), 0.0f);
            EXPECT_TRUE(notice.panel->activeSelf());
            EXPECT_EQ(notice.hides, 0);
            continue;
        }
        EXPECT_FLOAT_EQ(scale(), s.scale) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(notice.panel->localScale().y, s.scale) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(notice.group->alpha(), s.alpha) << "frame " << s.frame;
    }
    frames(1);  // 2.5 s
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_EQ(notice.group->alpha(), 0.0f);
    EXPECT_FALSE(notice.panel->activeSelf());
    EXPECT_EQ(notice.hides, 1);
    EXPECT_FALSE(notice.run.isActive());
    // Another second of frames shows that a finished sequence does not complete twice.
    frames(64);
    EXPECT_EQ(notice.hides, 1);
}

TEST_F(SequenceFixture, OvershootsDuringThePopIn) {
    notice.show(*host);
    // One step of 0.29 s in a pop of 0.5 s lands at 0.58, close to the peak of the curve.
    app.step(0.29f);
    EXPECT_NEAR(scale(), 1.100004f, 1e-5f);  // OutBack at 0.58 of the way
    EXPECT_EQ(notice.group->alpha(), 1.0f);
}

TEST_F(SequenceFixture, ShowingAgainRestartsAndTheFirstRunNeverHides) {
    notice.show(*host);
    frames(64);  // 1 s in
    // Keeps a copy of the handle, since show overwrites run; the copy still refers to the killed
    // run.
    auto first = notice.run;
    notice.show(*host);
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(scale(), 0.0f);
    // The first run had 96 frames left, so these 159 pass its end while stopping one short of the
    // new run's end at 160.
    frames(159);
    EXPECT_EQ(notice.hides, 0);  // the first run would have hidden at 2.5 s, 1.5 s ago
    EXPECT_TRUE(notice.panel->activeSelf());
    frames(1);
    EXPECT_EQ(notice.hides, 1);
    EXPECT_FALSE(notice.panel->activeSelf());
}

TEST_F(SequenceFixture, FreezesAtTimeScaleZeroAndResumes) {
    notice.show(*host);
    frames(136);  // 2.125 s, in the shrink
    const float frozen = scale();
    app.setTimeScale(0.0f);
    // Ten seconds of frames at time scale zero must not advance the sequence. 136 frames before
    // and 24 after then make up the full 160.
    frames(640);
    EXPECT_EQ(scale(), frozen);
    EXPECT_EQ(notice.hides, 0);
    app.setTimeScale(1.0f);
    frames(24);
    EXPECT_EQ(notice.hides, 1);
}

TEST_F(SequenceFixture, RealTimeSequenceRunsWhilePaused) {
    notice.show(*host);
    // Set on a sequence that is already built; from then on it follows unscaled time, so 160
    // frames finish it although the time scale is zero.
    notice.run.setRealTime();
    app.setTimeScale(0.0f);
    frames(160);
    EXPECT_EQ(notice.hides, 1);
}

TEST_F(SequenceFixture, DestroyedMemberTargetTakesTheSequenceAndItsCallbacksWithIt) {
    notice.show(*host);
    frames(32);
    // The owner stays alive and only the animated panel goes. onComplete uses the panel pointer,
    // so it must not run once the panel is destroyed. The 200 frames go well past the normal end.
    notice.panel->destroy();
    frames(200);
    EXPECT_EQ(notice.hides, 0);
    EXPECT_FALSE(notice.run.isActive());
}

TEST_F(SequenceFixture, DestroyedOwnerStopsTheSequence) {
    int ends = 0;
    auto& owner = app.scene().spawn("owner");
    auto& c = owner.add<Host>();
    Tweens::sequence(c).appendInterval(0.5f).appendCallback([&] { ++ends; }).onComplete([&] { ++ends; });
    // 16 frames are 0.25 s, halfway through the interval, so neither callback is due before the
    // owner is destroyed.
    frames(16);
    owner.destroy();
    frames(64);
    EXPECT_EQ(ends, 0);
}

TEST_F(SequenceFixture, CallbacksAndJoinsRunInTimelineOrder) {
    std::vector<std::string> log;
    auto& a = app.scene().spawn("a");
    // The returned callback runs long after mark has returned, so it copies the text and refers
    // only to the log of the test.
    auto mark = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
    // move and scale both start at 0. The longer one ends at 0.5 s, which is where "after join"
    // falls; the interval then puts "end" at 0.75 s, and "complete" follows in the same frame.
    Tweens::sequence(*host)
        .appendCallback(mark("start"))
        .append(Tweens::move(a, {1, 0}, 0.25f).onComplete(mark("move done")))
        .join(Tweens::scale(a, {2, 2}, 0.5f).onComplete(mark("scale done")))  // longer: stretches the timeline
        .appendCallback(mark("after join"))
        .appendInterval(0.25f)
        .appendCallback(mark("end"))
        .onComplete(mark("complete"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    frames(15);  // 0.25 s
    EXPECT_EQ(log.back(), "move done");
    frames(16);  // 0.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move done", "scale done", "after join"}));
    EXPECT_EQ(a.localScale(), (Vec2{2, 2}));
    frames(16);  // 0.75 s
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move done", "scale done", "after join", "end", "complete"}));
}

TEST_F(SequenceFixture, OneLongFrameStillRunsEveryStepInOrder) {
    std::vector<std::string> log;
    auto& a = app.scene().spawn("a");
    Tweens::sequence(*host)
        .append(Tweens::move(a, {1, 0}, 0.5f).onComplete([&] { log.push_back("move"); }))
        .appendCallback([&] { log.push_back("middle"); })
        .append(Tweens::scale(a, {0, 0}, 0.5f))
        .onComplete([&] { log.push_back("complete"); });
    // A single step covers the whole timeline of 1 s. Each member must still reach its end value,
    // and callbacks must fire in order, not be skipped.
    app.step(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "middle", "complete"}));
    EXPECT_EQ(a.position(), (Vec2{1, 0}));
    EXPECT_EQ(a.localScale(), (Vec2{0, 0}));
}

TEST_F(SequenceFixture, LaterMembersTakeTheirStartValueWhenTheirTurnComes) {
    auto& a = app.scene().spawn("a");
    Tweens::sequence(*host)
        .append(Tweens::move(a, {4, 0}, 0.25f))
        .append(Tweens::move(a, {4, 8}, 0.25f).setEase(Ease::Linear));
    // 24 frames are 0.375 s, so the second move is 0.125 s into its 0.25 s. Had it taken its start
    // at build time, from (0, 0), the position would be (2, 4).
    frames(24);  // halfway through the second move, which began at (4, 0)
    EXPECT_EQ(a.position(), (Vec2{4, 4}));
}

TEST_F(SequenceFixture, MembersPlayOnlyInsideTheSequenceAndTheTimelineIsFixedOnceRunning) {
    auto& a = app.scene().spawn("a");
    auto seq = Tweens::sequence(*host).appendInterval(0.5f).append(Tweens::move(a, {1, 0}, 0.25f));
    frames(16);
    EXPECT_EQ(a.position(), (Vec2{0, 0}));  // the member waits for its place on the timeline
    // The member is not counted beside its sequence, so it cannot also play on its own.
    EXPECT_EQ(app.service<eng::TweenService>().activeCount(), 1u);
    int late = 0;
    seq.appendCallback([&] { ++late; });  // refused: the sequence is already running
    frames(64);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(a.position(), (Vec2{1, 0}));
}

TEST_F(SequenceFixture, KilledMemberStopsAloneAndTheSequenceGoesOn) {
    auto& a = app.scene().spawn("a");
    int done = 0;
    // The handle stays usable after the tween is appended, which lets the test kill it from
    // outside.
    auto member = Tweens::move(a, {1, 0}, 0.5f).setEase(Ease::Linear);
    Tweens::sequence(*host).append(member).appendCallback([&] { ++done; });
    frames(16);
    member.kill();
    frames(32);
    // Killed at 0.25 s of 0.5 s, the linear move stays at half its distance. Its time on the
    // timeline still passes, so the callback behind it runs once.
    EXPECT_EQ(a.position(), (Vec2{0.5f, 0}));
    EXPECT_EQ(done, 1);
}

}  // namespace
