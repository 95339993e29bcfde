#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/services/loading.h"
#include "game/services/title.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// The logo goes up 20 pixels in 2 s and back in 2 s, easing out each way, and again, for good.
TEST(TitleLogo, BobsUpAndBackEveryFourSecondsForGood) {
    eng::App app(eng::App::headless({.frameSeconds = kFrame}));
    auto& logo = app.scene().spawn("Logo");
    logo.setLocalPosition({60, 150});
    logo.add<Title>();
    auto y = [&] { return logo.localPosition().y; };
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) app.step();
    };
    // The first frame takes the start height and already makes the first step of the bob.
    float last = y();
    float lowest = y(), highest = y();
    for (int round = 0; round < 3; ++round) {
        // Up: y falls all the way (the interface's y grows downwards), quickly at first.
        step(64);
        const float halfway = y();
        step(64);
        EXPECT_NEAR(y(), 130.0f, 0.01f) << "round " << round;
        EXPECT_LT(halfway, 150.0f - 10.0f) << "a sine ease-out is past half the way at half the time";
        lowest = std::min(lowest, y());
        step(128);
        EXPECT_NEAR(y(), 150.0f, 0.01f) << "round " << round;
        highest = std::max(highest, y());
        last = y();
    }
    EXPECT_NEAR(lowest, 130.0f, 0.01f);
    EXPECT_NEAR(highest, 150.0f, 0.01f);
    EXPECT_NEAR(last, 150.0f, 0.01f);
    EXPECT_EQ(logo.localPosition().x, 60.0f);
}

// The loading screen fills its bar at 1.2 per second and lets "UI" in when the bar is full.
TEST(LoadingScreen, LoadsTheInterfaceOnceItsBarIsFull) {
    eng::App app(eng::App::headless({.frameSeconds = kFrame}));
    int builds = 0;
    app.scenes().registerBuilder("UI", [&](eng::Scene& s) {
        ++builds;
        s.spawn("Interface");
    });
    app.scenes().registerBuilder("Loader", [](eng::Scene& s) {
        auto& o = s.spawn("Loading");
        auto& bar = o.addChild("Slider");
        bar.add<eng::RectTransform>();
        auto& slider = bar.add<eng::Slider>();
        slider.setRange(0.0f, 1.0f);
        o.add<Loading>().slider = &slider;
    });
    app.scenes().load("Loader");
    Loading* loading = app.scenes().find("Loader")->findRoot("Loading")->get<Loading>();
    eng::Slider* slider = loading->slider;
    app.step();
    EXPECT_GT(slider->value(), 0.0f);
    int frames = 1;
    while (!app.scenes().find("UI") && frames < 200) {
        EXPECT_LE(slider->value(), 1.0f);
        app.step();
        ++frames;
    }
    ASSERT_NE(app.scenes().find("UI"), nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(app.scenes().find("Loader"), nullptr) << "in place of the loading scene";
    // 1 / 1.2 s is 53.3 frames of 1/64 s: full on the 54th, in on the next.
    EXPECT_NEAR(frames, 55, 1);
}

TEST(LoadingScreen, AnUnknownSceneIsNamedAndNothingIsLoaded) {
    eng::App app(eng::App::headless({.frameSeconds = kFrame}));
    SceneLoad load(app, "Nowhere");
    EXPECT_EQ(load.progress(), 0.0f);
    load.Activate();
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(app.scenes().find("Nowhere"), nullptr);
}

}  // namespace
