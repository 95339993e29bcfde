/*
 * Checks how an Animator turns frame time into pictures, by stepping an App whose frames last a
 * fixed 0.125 s. The fixture spawns one object, collects the frames it shows through a sink, and
 * gives it a looping and a one-shot state; the tests then move time by steps or by calling advance
 * directly. They read back the state name, the frame index and normalizedTime, where 1.0 is one
 * full pass. The step is a binary fraction, so many times can be compared for exact equality. The
 * last test has no sink and looks at a sprite instead.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/sprite.h"

namespace {

using eng::AnimationFrame;
using eng::AnimationState;
using eng::Animator;

// Names count up from 0: frames("fx_", 4) gives fx_0 to fx_3. Zero or a negative n gives an empty
// list.
std::vector<AnimationFrame> frames(const char* prefix, int n) {
    std::vector<AnimationFrame> out;
    for (int i = 0; i < n; ++i) out.push_back({std::string(prefix) + std::to_string(i)});
    return out;
}

// 1/8 s frames; states of 4 frames at 8 per second last exactly half a second.
class AnimatorFixture : public ::testing::Test {
protected:
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    eng::GameObject* obj = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> shown;

    void SetUp() override {
        app.scenes().registerBuilder("S", [](eng::Scene&) {});
        app.scenes().load("S");
        obj = &app.scene().spawn("effect");
        anim = &obj->add<Animator>();
        // Set before the first state is added, because adding that state already shows its first
        // frame; a sink set later could miss idle_0.
        anim->setFrameSink([this](const AnimationFrame& f) { shown.push_back(f.picture); });
        anim->addState({"Idle", frames("idle_", 2), 4.0f, true});
        anim->addState({"Effect", frames("fx_", 4), 8.0f, false});
        app.step();  // start; the first update already runs
    }
    void steps(int n) {
        for (; n > 0; --n) app.step();
    }
};

TEST_F(AnimatorFixture, EntersTheFirstStateWhenEnabled) {
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(shown.front(), "idle_0");
}

TEST_F(AnimatorFixture, OneShotReportsAboveOneOnlyWhenDoneAndHoldsItsLastFrame) {
    anim->play("Effect");
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    // 0.25 s of a 0.5 s state is half a pass, and 0.25 * 8 gives frame 2.
    steps(2);
    EXPECT_EQ(anim->normalizedTime(), 0.5f);
    EXPECT_EQ(anim->currentFrame(), 2);
    steps(2);
    EXPECT_EQ(anim->normalizedTime(), 1.0f);  // at the end, not yet past it
    // The fifth step reaches 0.625 s, past the 0.5 s length. Code that waits for a one-shot state
    // has to test for above 1, not for 1 itself.
    steps(1);
    EXPECT_GT(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(anim->currentFrame(), 3);
    EXPECT_EQ(shown.back(), "fx_3");
}

TEST_F(AnimatorFixture, PlayRestartsFromTheFirstFrameEvenWhenAlreadyPlaying) {
    anim->play("Effect");
    steps(3);
    // Drops the pictures of the first run, so the list holds just what the restart shows.
    shown.clear();
    anim->play("Effect");
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"fx_0"}));
}

TEST_F(AnimatorFixture, LoopingStateWrapsItsFramesAndCountsPasses) {
    anim->play("Idle");  // 2 frames at 4 per second: half a second per pass
    // play has already shown idle_0; without the clear the list would begin with it. After that
    // idle_1 comes at 0.25 s and idle_0 at 0.5 s.
    shown.clear();
    steps(5);  // 0.625 s
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.25f);
    EXPECT_EQ(anim->currentFrame(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"idle_1", "idle_0"}));  // each frame once, when it changes
}

TEST_F(AnimatorFixture, SpeedMultipliesTheClockAndBadSpeedsStopIt) {
    anim->play("Effect");
    anim->setSpeed(2.0f);
    // One step at double speed counts as 0.25 s, half of the state.
    steps(1);
    EXPECT_EQ(anim->normalizedTime(), 0.5f);
    // Negative and NaN speeds read back as 0, so the time neither runs backwards nor turns into
    // NaN.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        anim->setSpeed(bad);
        EXPECT_EQ(anim->speed(), 0.0f);
        steps(2);
        EXPECT_EQ(anim->normalizedTime(), 0.5f);
    }
}

TEST_F(AnimatorFixture, StandsStillAtTimeScaleZeroAndWhileInactive) {
    anim->play("Effect");
    app.setTimeScale(0.0f);
    steps(4);
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    // Back to normal before the object is switched off, so the second standstill comes from
    // inactivity alone.
    app.setTimeScale(1.0f);
    obj->setActive(false);
    steps(4);
    obj->setActive(true);
    EXPECT_EQ(anim->currentState(), "Effect");  // re-enabling keeps the state and its time
    EXPECT_EQ(anim->normalizedTime(), 0.0f);
    steps(1);
    EXPECT_EQ(anim->normalizedTime(), 0.25f);
}

TEST_F(AnimatorFixture, UnknownStateAndBadRateAreContentErrorsNotCrashes) {
    anim->play("Effect");
    steps(1);
    anim->play("NoSuchState");
    EXPECT_EQ(anim->currentState(), "Effect");
    EXPECT_EQ(anim->normalizedTime(), 0.25f);
    // A rate of 0 would give no usable length. The default rate takes its place, so 3 frames
    // advanced by 3 / default come to exactly one pass.
    anim->addState({"Broken", frames("b_", 3), 0.0f, false});
    anim->play("Broken");
    anim->advance(3.0f / AnimationState::kDefaultFrameRate);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, StateWithoutFramesLastsOneFrameAndShowsNothing) {
    // With no frames the length still counts as one frame, 1/8 s, so two steps pass its end. The
    // index -1 stands for no frame.
    anim->addState({"Empty", {}, 8.0f, false});
    anim->play("Empty");
    shown.clear();
    steps(2);
    EXPECT_GT(anim->normalizedTime(), 1.0f);
    EXPECT_EQ(anim->currentFrame(), -1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(AnimatorFixture, LongLoopFoldsBackButStillReadsAsPlayedThrough) {
    anim->play("Idle");
    anim->advance(0.25f);
    const int frame = anim->currentFrame();
    // Half a pass plus 5000 would be 5000.5. Folding drops whole passes, which keeps the frame,
    // but stays above 1 so that a check for a finished pass still holds.
    anim->advance(0.5f * 5000.0f);  // five thousand passes
    EXPECT_GT(anim->normalizedTime(), 1.0f);
    EXPECT_LT(anim->normalizedTime(), 2.0f);
    EXPECT_EQ(anim->currentFrame(), frame);
}

TEST(AnimatorSprite, SetsTheFramesOnTheSpriteOfItsObject) {
    eng::App app{eng::App::headless({.frameSeconds = 0.125f})};
    app.scenes().registerBuilder("S", [](eng::Scene&) {});
    app.scenes().load("S");
    auto& obj = app.scene().spawn("skill");
    auto& sprite = obj.add<eng::Sprite>();
    auto& anim = obj.add<Animator>();
    // The first frame is on the sprite before any step. Two steps then reach the end of this 0.25
    // s state, which holds its last frame, the one with texture 42.
    anim.addState({"Cast", {{"Skill/cast_0"}, {"", 42}}, 8.0f, false});
    EXPECT_EQ(sprite.picture(), "Skill/cast_0");
    app.step();
    app.step();
    EXPECT_EQ(sprite.texture(), 42u);
}

}  // namespace
