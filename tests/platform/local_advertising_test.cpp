/*
 * Plays advertisements from loading to closing on a local network, stepping a headless app by a
 * fixed 0.25 s per frame so that every wait is a frame count. Advertisements made by the fixture
 * write their notices into one shared list as "unit event", and tests compare that list to check
 * both what was heard and in which order. State such as `isLoaded()` and `showing()` can be read
 * at once, while notices are checked after a further frame has delivered them.
 */
#include "platform/local_advertising.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"

namespace {

// The local network in an app of its own, its clock moved on by the frames: frames of 1/4 s make a
// 2 s load 8 frames and a 3 s advertisement 12.
class LocalAds : public ::testing::Test {
protected:
    // Declared before `net`, whose initializer installs the network into this app.
    eng::App app{eng::App::headless({.frameSeconds = 0.25f})};
    std::shared_ptr<plat::LocalAdvertisingNetwork> net =
        plat::InstallLocalAdvertising(app, {.loadSeconds = 2.0f, .adSeconds = 3.0f});
    std::vector<std::string> heard;

    // The unit id opens each entry, so two advertisements can share the list. An empty unit leaves
    // a leading space, as in " failedToLoad 1".
    std::shared_ptr<plat::RewardedAd> create(const std::string& unit) {
        plat::RewardedAdEvents e;
        e.loaded = [this, unit] { heard.push_back(unit + " loaded"); };
        e.failedToLoad = [this, unit](const plat::AdError& err) {
            heard.push_back(unit + " failedToLoad " + std::to_string(err.code));
        };
        e.opening = [this, unit] { heard.push_back(unit + " opening"); };
        e.failedToShow = [this, unit](const plat::AdError& err) {
            heard.push_back(unit + " failedToShow " + std::to_string(err.code));
        };
        e.earnedReward = [this, unit](const plat::AdReward&) { heard.push_back(unit + " earned"); };
        e.closed = [this, unit] { heard.push_back(unit + " closed"); };
        return net->createRewardedAd(unit, std::move(e));
    }
    void frames(int n) {
        for (; n > 0; --n) app.step();
    }
    std::shared_ptr<plat::RewardedAd> loaded(const std::string& unit) {
        auto ad = create(unit);
        ad->load({});
        // Eight frames cover the 2 s load and the ninth brings its notice. The list is then
        // cleared, so a test sees only what follows from showing.
        frames(9);
        EXPECT_TRUE(ad->isLoaded());
        heard.clear();
        return ad;
    }
};

TEST_F(LocalAds, IsTheAppsNetworkAndReadiesThroughTheQueue) {
    EXPECT_EQ(app.findService<plat::AdvertisingNetwork>(), net.get());
    bool ready = false;
    net->initialize([&] { ready = true; });
    EXPECT_FALSE(ready) << "never inside the call";
    frames(1);
    EXPECT_TRUE(ready);
}

TEST_F(LocalAds, AnyUnitLoadsAfterTheDelayButAnEmptyOneFails) {
    auto any = create("whatever-unit");
    auto none = create("");
    any->load({});
    none->load({});
    frames(8);  // 2 s pass in the eighth frame; the notice arrives with the next
    EXPECT_FALSE(any->isLoaded());
    // The whole list is compared: the failure is already in, and the good unit has reported
    // nothing after 8 frames.
    EXPECT_EQ(heard, (std::vector<std::string>{" failedToLoad 1"}));
    frames(1);
    EXPECT_TRUE(any->isLoaded());
    EXPECT_EQ(heard.back(), "whatever-unit loaded");
    EXPECT_FALSE(none->isLoaded());
}

TEST_F(LocalAds, WatchedToTheEndEarnsThenClosesAndIsUsedUp) {
    auto ad = loaded("u");
    ad->show();
    // Showing takes the readiness away at once, before a frame runs.
    EXPECT_FALSE(ad->isLoaded());
    ASSERT_NE(net->showing(), nullptr);
    EXPECT_EQ(net->showing()->unitId, "u");
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"u opening"}));
    frames(11);  // 3 s played in all, counting the opening frame
    EXPECT_TRUE(net->showing()->finished());
    frames(1);
    EXPECT_EQ(heard.back(), "u earned");
    frames(20);  // a finished advertisement waits for the player; it earns once
    EXPECT_EQ(heard, (std::vector<std::string>{"u opening", "u earned"}));

    // The screen is free as soon as this returns, but the closed notice needs the next frame.
    net->close();
    EXPECT_EQ(net->showing(), nullptr);
    frames(1);
    EXPECT_EQ(heard.back(), "u closed");
    ad->show();
    frames(1);
    EXPECT_EQ(heard.back(), "u failedToShow 2") << "shown once, used up";
}

TEST_F(LocalAds, ClosedEarlyEarnsNothing) {
    auto ad = loaded("u");
    ad->show();
    // Six frames play 1.5 s of the 3 s, so the advertisement is closed halfway.
    frames(6);
    ASSERT_FALSE(net->showing()->finished());
    EXPECT_GT(net->showing()->secondsLeft(), 0.0f);
    net->close();
    // 7.5 s is well past the full length, so a late reward would have turned up by now.
    frames(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"u opening", "u closed"}));
}

TEST_F(LocalAds, ShowsOneAtATime) {
    auto first = loaded("a");
    auto second = loaded("b");
    first->show();
    // Called before any frame, so the refusal cannot depend on the first one's opening notice
    // having been delivered.
    second->show();
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a opening", "b failedToShow 3"}));
    EXPECT_TRUE(second->isLoaded()) << "the refused one stays ready for later";
    EXPECT_EQ(net->showing()->unitId, "a");
}

TEST_F(LocalAds, AnAdvertisementDroppedWhileLoadingIsForgotten) {
    {
        // The callbacks capture the fixture and the unit, not the advertisement, so they do not
        // keep it alive past this block.
        auto ad = create("gone");
        ad->load({});
    }
    // 3 s, longer than the 2 s load and the frame for its notice.
    frames(12);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalAds, KeepsWhatItWasConfiguredWith) {
    net->setIosAppPauseOnBackground(true);
    net->setRequestConfiguration({plat::ChildDirectedTreatment::Unspecified, {"SIMULATOR"}});
    EXPECT_TRUE(net->pausesOnIos());
    EXPECT_EQ(net->requestConfiguration().testDeviceIds, (std::vector<std::string>{"SIMULATOR"}));
    EXPECT_EQ(net->screen(), net.get());
}

}  // namespace
