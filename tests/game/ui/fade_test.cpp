/*
 * Runs the fade-to-black transition over a small stage scene and checks when the stage is rebuilt,
 * what the new stage sees and when the screen is clear again. A request covers the screen for 0.5
 * s, rebuilds the additive "Map" scene under full black and then fades back for 0.5 s. The fade
 * and the dungeon live in the shell scene and so outlast the rebuild. A probe in the stage logs
 * its life with the build number, which shows the order of the old and new stage.
 */
#include "game/ui/fade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/battle/dungeon.h"
#include "tests/game/ui/ui_shell_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Stands in for the stage scene: logs its life and what the dungeon flag was when it started.
class StageProbe final : public eng::Component {
public:
    // The list is held by reference and written to as late as onDestroy, so it must outlive the
    // probe.
    StageProbe(Calls& calls, int generation) : calls_(calls), generation_(generation) {}
    void awake() override { log("awake"); }
    void start() override {
        // A missing dungeon is logged as "off", just like a cleared flag.
        const Dungeon* d = Dungeon::Instance();
        log(std::string("start dungeon=") + (d && d->dungeon_Start ? "on" : "off"));
    }
    void onDestroy() override { log("destroy"); }

private:
    void log(const std::string& what) { calls_.push_back(std::to_string(generation_) + " " + what); }
    Calls& calls_;
    int generation_;
};

class FadeTransition : public uishell_test::ShellScene {
protected:
    Calls calls;
    int builds = 0;
    Fade* fade = nullptr;
    Dungeon* dungeon = nullptr;

    void SetUp() override {
        ShellScene::SetUp();
        build = [this](eng::Scene& s) {
            dungeon = &s.spawn("Dungeon").add<Dungeon>();
            auto& canvas = s.spawn("Fade");
            canvas.add<eng::Canvas>().setSortOrder(100);
            auto& black = canvas.addChild("Black");
            black.add<eng::Image>().setColor({0, 0, 0, 0});
            fade = &black.add<Fade>();
        };
        // Runs on every build of the stage, so the count doubles as the probe's number: 1 for the
        // stage loaded in SetUp, 2 after the first transition.
        app.scenes().registerBuilder("Map", [this](eng::Scene& s) {
            ++builds;
            auto& stage = s.spawn("Stage");
            stage.add<StageProbe>(calls, builds);
            // A stage tween still running when the scene goes: it must die with its object.
            eng::Tweens::move(stage, {5, 0}, 10.0f);
        });
        load();
        // Additive keeps the shell scene, and with it the fade, loaded beside the stage.
        app.scenes().load("Map", eng::LoadMode::Additive);
        // The first stage's start comes in this frame; the log is then cleared, so tests see only
        // what a transition causes.
        frames(1);
        calls.clear();
    }
    // The probes log into this fixture, which goes before the app does.
    void TearDown() override { app.scenes().unload("Map"); }
};

TEST_F(FadeTransition, FadingOnlyWhileCoveringAndOneRebuildUnderBlack) {
    fade->FadeInOut(false);
    EXPECT_TRUE(fade->fading);
    frames(framesOf(0.5f) - 1);
    EXPECT_TRUE(fade->fading);
    EXPECT_LT(fade->alpha(), 1.0f);
    EXPECT_EQ(builds, 1);
    frames(1);  // 0.5 s: covered, rebuilt in this frame
    // The flag falls as soon as the screen is black and the stage rebuilt, not at the end of the
    // fade back.
    EXPECT_FALSE(fade->fading);
    EXPECT_EQ(fade->alpha(), 1.0f);
    EXPECT_EQ(builds, 2);
    frames(framesOf(0.25f));
    EXPECT_FALSE(fade->fading);
    EXPECT_GT(fade->alpha(), 0.0f);
    frames(framesOf(0.25f));
    EXPECT_EQ(fade->alpha(), 0.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(fade->reloads(), 1);
}

TEST_F(FadeTransition, OldStageIsGoneBeforeTheNewOneIsBuiltAndStartsNextFrame) {
    fade->FadeInOut(false);
    frames(framesOf(0.5f));
    // Both entries come from the one frame in which black is reached. The new stage's start
    // follows a frame later, which leaves time to settle the dungeon flags before it reads them.
    EXPECT_EQ(calls, (Calls{"1 destroy", "2 awake"}));
    frames(1);
    EXPECT_EQ(calls, (Calls{"1 destroy", "2 awake", "2 start dungeon=off"}));
}

TEST_F(FadeTransition, DungeonExitClearsTheRunBeforeTheNewStageStarts) {
    dungeon->dungeon_Start = true;
    fade->FadeInOut(true);
    // The extra frame is the one in which the new stage starts and logs the flag.
    frames(framesOf(0.5f) + 1);
    EXPECT_FALSE(dungeon->dungeon_Start);
    EXPECT_EQ(calls.back(), "2 start dungeon=off");
}

TEST_F(FadeTransition, DungeonEntryKeepsTheFlagsForTheNewStage) {
    dungeon->dungeon_Enter = true;
    dungeon->dungeon_Start = true;
    fade->FadeInOut(false);
    frames(framesOf(0.5f) + 1);
    EXPECT_TRUE(dungeon->dungeon_Enter);
    EXPECT_EQ(calls.back(), "2 start dungeon=on");
}

TEST_F(FadeTransition, SecondCallWhileCoveringIsIgnored) {
    fade->FadeInOut(false);
    frames(framesOf(0.25f));
    fade->FadeInOut(true);  // would also end a dungeon run on the wrong stage
    // Set only after the refused call: had that call's true been taken up, the rebuild would have
    // cleared the flag.
    dungeon->dungeon_Start = true;
    frames(framesOf(1.0f));
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(dungeon->dungeon_Start);
}

TEST_F(FadeTransition, CallDuringTheFadeBackCoversAgainFromWhereItStands) {
    fade->FadeInOut(false);
    // 0.5 s of covering and 0.25 s of the fade back, so the black stands part way.
    frames(framesOf(0.75f));
    const float reached = fade->alpha();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    fade->FadeInOut(false);
    EXPECT_TRUE(fade->fading);
    frames(1);
    EXPECT_GE(fade->alpha(), reached);  // no jump back to black or to clear
    frames(framesOf(0.5f));
    // A call during the fade back is a full transition with a rebuild of its own, the third build
    // in all.
    EXPECT_EQ(builds, 3);
    frames(framesOf(0.5f));
    EXPECT_EQ(fade->alpha(), 0.0f);
    EXPECT_EQ(builds, 3);
}

TEST_F(FadeTransition, StoppedGameTimePausesTheTransition) {
    fade->FadeInOut(false);
    frames(framesOf(0.25f));
    const float alpha = fade->alpha();
    app.setTimeScale(0.0f);
    // Far longer than the 0.25 s still to cover, so any progress on real time would show in the
    // alpha or the build count.
    frames(framesOf(3.0f));
    EXPECT_EQ(fade->alpha(), alpha);
    EXPECT_TRUE(fade->fading);
    EXPECT_EQ(builds, 1);
    app.setTimeScale(1.0f);
    // The pause counts for nothing: 0.25 s before it and 0.25 s after it make up the 0.5 s of
    // covering.
    frames(framesOf(0.25f));
    EXPECT_EQ(builds, 2);
}

TEST_F(FadeTransition, TapsPassThroughTheFadeAtEveryMoment) {
    auto* image = fade->gameObject().get<eng::Image>();
    EXPECT_FALSE(image->receivesTaps());
    fade->FadeInOut(false);
    frames(1);
    EXPECT_FALSE(image->receivesTaps());  // covering: callers refuse by `fading` themselves
    frames(framesOf(0.75f));
    EXPECT_FALSE(image->receivesTaps());  // the fade back: a tap here is a new request
    frames(framesOf(1.0f));
    EXPECT_FALSE(image->receivesTaps());
}

}  // namespace
