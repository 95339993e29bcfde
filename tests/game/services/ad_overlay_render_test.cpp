/*
 * Plays advertisements from the local network through the real overlay, and checks the game's
 * state together with pixels of the rendered frames. The renderer, network, clock and reachability
 * are installed before the scene is built; the set-up then waits until the advertisements have
 * loaded. From there each test presses a slot and moves time on by counted frames, so the checks
 * depend on the load and play times chosen here.
 */
#include "game/services/ad_overlay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/render/sdl_renderer.h"
#include "engine/ui/button.h"
#include "game/battle/status.h"
#include "game/services/ads.h"
#include "game/services/time_server.h"
#include "platform/device_clock.h"
#include "platform/local_advertising.h"
#include "platform/reachability.h"
#include "tests/game/progression/reward_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using namespace std::chrono_literals;

// The game with the local advertising network, as a player runs it: one advertisement watched on
// screen, with pictures of the overlay while it plays and once it has ended.
class AdOverlayPictures : public reward_test::RewardScene {
protected:
    test_support::PictureTaker pictures;
    std::shared_ptr<plat::LocalAdvertisingNetwork> net;
    const UtcTime noon = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 12h;

    void beforeLoad() override {
        ASSERT_TRUE(pictures.install(app));
        // The waits below are built on these two times: a load fits in one second, and an
        // advertisement is still playing half a second after the press.
        net = plat::InstallLocalAdvertising(app, {.loadSeconds = 0.5f, .adSeconds = 2.0f});
        app.setService<platform::DeviceClock>(std::make_shared<platform::ManualDeviceClock>(noon));
        app.setService<platform::Reachability>(std::make_shared<platform::ScriptedReachability>());
    }
    void SetUp() override {
        RewardScene::SetUp();
        daily->Close();
        // The same noon as the device clock, so the two times agree.
        app.find<TimeServer>()->SetServerTime(noon);
        frames(framesOf(1.0f));  // the advertisements load
    }
    eng::Pixels shot(const char* name) {
        EXPECT_TRUE(pictures.shoot(name));
        return pictures.renderer()->lastFrame();
    }
    struct Rgb {
        int r, g, b;
    };
    static Rgb at(const eng::Pixels& p, int x, int y) {
        // Four bytes a pixel, row by row. In a frame 720 wide, the point (360, 260) is pixel 260 *
        // 720 + 360 = 187560, at byte 750240. The coordinates are the frame's own pixels, with no
        // scaling from a logical screen.
        const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }
    static bool purple(Rgb c) { return c.b > 130 && c.r > 70 && c.g < 70; }
    AdOverlay& overlay() { return *app.find<AdOverlay>(); }
};

TEST_F(AdOverlayPictures, WatchedToTheEndItPaysAndOnlyThenOffersTheClose) {
    ASSERT_NE(pictures.renderer(), nullptr);
    Ads* ads = app.find<Ads>();
    ASSERT_TRUE(ads->rewardedAds[0] && ads->rewardedAds[0]->isLoaded());
    ads->RewardedAdClick(0);
    frames(framesOf(0.5f));
    const eng::Pixels playing = shot("ad_overlay_playing.png");
    EXPECT_TRUE(overlay().shown());
    EXPECT_TRUE(purple(at(playing, 360, 260))) << "the advertisement's field covers the stage";
    EXPECT_FALSE(overlay().closeButton->gameObject().activeSelf());
    EXPECT_TRUE(overlay().skipButton->activeSelf());
    EXPECT_EQ(db->cash, 0);

    // With the half second above this makes 2.5 seconds since the press, past the 2 second
    // advertisement.
    frames(framesOf(2.0f));
    const eng::Pixels ended = shot("ad_overlay_ended.png");
    EXPECT_TRUE(overlay().closeButton->gameObject().activeSelf());
    EXPECT_TRUE(overlay().closeButton->interactable());
    EXPECT_FALSE(overlay().skipButton->activeSelf());
    EXPECT_EQ(db->cash, 5) << "the reward comes at the end, before the closing";
    // The close button's cross is red; the head is dark grey where it stood hidden.
    EXPECT_GT(at(ended, 662, 48).r, at(playing, 662, 48).r + 60);

    overlay().Close();
    frames(3);
    EXPECT_FALSE(overlay().shown());
    EXPECT_EQ(db->ad_Time.size(), 1u);
    // The replacement needs half a second to load, so one second is enough.
    frames(framesOf(1.0f));
    EXPECT_TRUE(ads->rewardedAds[0]->isLoaded()) << "a fresh one is ready for after the cool-down";
}

TEST_F(AdOverlayPictures, SkippedEarlyItPaysNothing) {
    Ads* ads = app.find<Ads>();
    ads->RewardedAdClick(1);
    // Halfway through the two seconds, so the close comes before any reward is due.
    frames(framesOf(1.0f));
    ASSERT_TRUE(overlay().shown());
    overlay().Close();  // the skip button's handler
    // Longer than the rest of the advertisement, so a reward still arriving after the skip would
    // be caught below.
    frames(framesOf(3.0f));
    EXPECT_FALSE(overlay().shown());
    EXPECT_TRUE(db->ad_Time.empty());
    EXPECT_EQ(app.find<Status>()->buff_AttackSpeed, 0);
}

}  // namespace
