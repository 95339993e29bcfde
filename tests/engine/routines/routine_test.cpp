/*
 * Checks when routines, coroutines started on a component, resume and when they end, by stepping a
 * headless app with frames of fixed length. Small components record the frame number or a hit
 * count after each wait, and the tests compare these with worked-out values. Nothing runs between
 * steps except the part of a routine up to its first wait, which runs inside startRoutine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "tests/support/case_names.h"

namespace {

class Ticker : public eng::Component {
public:
    std::vector<long long> ticks;
    // Has no end of its own, so it goes on until it is stopped. The frame number is noted after
    // the wait, so starting the routine records nothing.
    eng::Routine tick(float seconds, bool real) {
        for (;;) {
            if (real) co_await eng::waitRealSeconds(seconds);
            else co_await eng::waitSeconds(seconds);
            ticks.push_back(app().time().frameCount);
        }
    }
    // The counter belongs to the caller, so it can still be read once the component is gone.
    eng::Routine count(int* hits) {
        for (;;) {
            co_await eng::nextFrame();
            ++*hits;
        }
    }
    eng::Routine once(int* hits) {
        ++*hits;
        co_await eng::nextFrame();
        ++*hits;
    }
};

class Routines : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so two frames make 0.5 s with no rounding and the
    // expected frame numbers are exact.
    eng::App app{eng::App::headless({.frameSeconds = 0.25f})};
    Ticker* ticker = nullptr;
    void SetUp() override {
        app.scenes().registerBuilder("S", [](eng::Scene&) {});
        app.scenes().load("S");
        ticker = &app.scene().spawn("t").add<Ticker>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }
};

TEST_F(Routines, RunsToFirstWaitAtOnceThenOncePerFrame) {
    int hits = 0;
    ticker->startRoutine(ticker->once(&hits));
    EXPECT_EQ(hits, 1);
    frames(1);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(app.routineCount(), 0u);
}

// Frames 1 and 2 add up to 0.5 s, so the first tick falls in frame 2. Frames 3 to 12 add no game
// time. Frame 13 lasts 5 s, yet gives one tick and starts a new wait, which frames 14 and 15
// complete.
TEST_F(Routines, GameTimeWaitStandsStillAtScaleZeroAndDoesNotCatchUp) {
    ticker->startRoutine(ticker->tick(0.5f, false));
    frames(2);
    EXPECT_EQ(ticker->ticks, (std::vector<long long>{2}));
    app.setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    app.setTimeScale(1.0f);
    app.step(5.0f);  // one huge frame resumes once, no burst of ticks
    EXPECT_EQ(ticker->ticks.size(), 2u);
    frames(2);
    EXPECT_EQ(ticker->ticks.size(), 3u);
}

TEST_F(Routines, RealTimeWaitIgnoresTimeScale) {
    ticker->startRoutine(ticker->tick(0.5f, true));
    app.setTimeScale(0.0f);
    frames(4);
    EXPECT_EQ(ticker->ticks, (std::vector<long long>{2, 4}));
}

TEST_F(Routines, DisableDeactivateAndDestroyStopRoutines) {
    ticker->startRoutine(ticker->tick(0.25f, false));
    frames(1);
    ticker->setEnabled(false);
    ticker->setEnabled(true);
    frames(2);
    EXPECT_EQ(ticker->ticks.size(), 1u);  // disabling stopped it; enabling does not restart it

    ticker->startRoutine(ticker->tick(0.25f, false));
    ticker->gameObject().setActive(false);
    EXPECT_EQ(ticker->startRoutine(ticker->tick(0.25f, false)), eng::RoutineId{});  // inactive: refused
    ticker->gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    // Counts what the app still holds, so a routine that was stopped but kept would show here.
    EXPECT_EQ(app.routineCount(), 0u);
}

// Starts its routine from inside update, as game code does when something happens mid-frame.
class LateStarter : public eng::Component {
public:
    bool realTime = false;
    float seconds = 0.0f;  // 0: waits one frame
    long long resumedAt = -1;
    void update() override {
        // Only frame 1 starts the routine; without the test each update would start another.
        if (time().frameCount == 1) startRoutine(run());
    }
    eng::Routine run() {
        if (seconds <= 0.0f) co_await eng::nextFrame();
        else if (realTime) co_await eng::waitRealSeconds(seconds);
        else co_await eng::waitSeconds(seconds);
        resumedAt = app().time().frameCount;
    }
};

// For 0.5 s begun in frame 1, frames 2 and 3 supply the two quarters, hence 3. Counting the
// starting frame as well would give 2.
struct LateStartCase {
    const char* name;
    float seconds;
    bool realTime;
    long long resumedAt;  // with 0.25 s frames, started in frame 1
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const LateStartCase& c, std::ostream* os) { *os << c.name; }
const LateStartCase kLateStarts[] = {
    {"NextFrameWaitsAWholeFrame", 0.0f, false, 2},
    {"GameSecondsCountFromTheNextFrame", 0.5f, false, 3},
    {"RealSecondsCountFromTheNextFrame", 0.5f, true, 3},
};

// Routines is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class RoutineStartedMidFrame : public Routines, public ::testing::WithParamInterface<LateStartCase> {};

TEST_P(RoutineStartedMidFrame, DoesNotCountTheFrameItStartedIn) {
    // The component is set up before the first frame, so its update in frame 1 already sees the
    // case's values.
    auto& s = app.scene().spawn("late").add<LateStarter>();
    s.seconds = GetParam().seconds;
    s.realTime = GetParam().realTime;
    frames(4);
    EXPECT_EQ(s.resumedAt, GetParam().resumedAt);
}
INSTANTIATE_TEST_SUITE_P(Table, RoutineStartedMidFrame, ::testing::ValuesIn(kLateStarts), test_support::CaseName());

TEST_F(Routines, DestroyEndsRoutinesWithTheFrameOfTheCall) {
    int hits = 0;  // outside the component, which is freed with its object
    ticker->startRoutine(ticker->count(&hits));
    ticker->gameObject().destroy();
    frames(3);
    EXPECT_EQ(hits, 1);  // the object lives out the frame of destroy(), its routine with it
    EXPECT_EQ(app.routineCount(), 0u);
}

class SelfStopper : public eng::Component {
public:
    int after = 0;
    eng::Routine run() {
        co_await eng::nextFrame();
        // The coroutine is still executing here, so its frame has to outlive the cancel until the
        // next co_await. The first increment therefore happens and the second does not.
        gameObject().setActive(false);  // cancels this very routine while it runs
        ++after;
        co_await eng::nextFrame();
        ++after;
    }
};

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    auto& s = app.scene().spawn("s").add<SelfStopper>();
    s.startRoutine(s.run());
    frames(3);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(app.routineCount(), 0u);
}

TEST_F(Routines, StopRoutineStopsOnlyThatOne) {
    auto a = ticker->startRoutine(ticker->tick(0.25f, false));
    ticker->startRoutine(ticker->tick(0.25f, false));
    // Both routines run the same code on the same component, so only the returned id tells them
    // apart.
    ticker->stopRoutine(a);
    frames(1);
    EXPECT_EQ(ticker->ticks.size(), 1u);
}

}  // namespace
