/*
 * Renders the whole interface twice, online and then offline, and compares pixels of the two
 * pictures. The clock is already four minutes off in the first, so losing the network is the one
 * change that brings up the screen. Sample points are given in a 720 by 1280 layout and scaled to
 * the real picture size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/i18n/localization.h"
#include "game/scenes/ui_scene.h"
#include "game/services/network_check.h"
#include "game/services/time_server.h"
#include "platform/device_clock.h"
#include "platform/reachability.h"
#include "tests/game/ui/ui_shell_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using namespace std::chrono_literals;

// The interface with the device offline, 4 minutes after the last network time.
class OfflineScreenPicture : public uishell_test::ShellScene {
protected:
    test_support::PictureTaker pictures;
    const UtcTime poll = BuildDate() + std::chrono::days{2};
    std::shared_ptr<platform::ScriptedReachability> network = std::make_shared<platform::ScriptedReachability>();

    void SetUp() override {
        ShellScene::SetUp();
        ASSERT_TRUE(pictures.install(app));
        app.service<eng::Localization>().setLanguage("en");
        app.setService<platform::DeviceClock>(std::make_shared<platform::ManualDeviceClock>(poll + 4min));
        app.setService<platform::Reachability>(network);
        build = [](eng::Scene& s) { BuildUiScene(s); };
    }
    struct Rgb {
        int r, g, b;
    };
    // Pixels lie row by row, four bytes each, and the fourth is dropped. At width 720 the point
    // (110, 520) starts at byte (520 * 720 + 110) * 4 = 1498040. The caller must keep x and y
    // inside the picture.
    Rgb at(const eng::Pixels& p, int x, int y) const {
        const auto* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }
};

TEST_F(OfflineScreenPicture, DarkensEverythingAndShowsItsWindowOnTop) {
    load();
    TimeServer::Instance()->SetServerTime(poll);
    frames(2);
    // A copy, because the later frames replace the renderer's last one.
    const eng::Pixels before = pictures.renderer()->lastFrame();
    ASSERT_FALSE(app.scenes().keepAlive().findRoot("Offline")->get<NetworkCheck>()->offlineShown());

    network->reachable = false;
    frames(2);
    ASSERT_TRUE(app.scenes().keepAlive().findRoot("Offline")->get<NetworkCheck>()->offlineShown());
    EXPECT_TRUE(pictures.shoot("offline_screen.png"));
    const eng::Pixels after = pictures.renderer()->lastFrame();
    // One pair of scale factors serves both pictures, so they must have the same width.
    ASSERT_EQ(after.width, before.width);
    const float sx = float(after.width) / 720.0f, sy = float(after.height) / 1280.0f;
    auto px = [&](const eng::Pixels& p, float x, float y) { return at(p, int(x * sx), int(y * sy)); };

    // Outside the window the shade leaves less than a fifth of what was there (the HUD, the tabs).
    for (auto [x, y] : {std::pair{60.0f, 40.0f}, {360.0f, 1220.0f}, {600.0f, 900.0f}}) {
        const Rgb a = px(before, x, y), b = px(after, x, y);
        // A sum of 300 before may be at most 66 after; the added 6 gives points that were nearly
        // black some tolerance.
        EXPECT_LE(b.r + b.g + b.b, (a.r + a.g + a.b) / 5 + 6) << x << "," << y;
    }
    // The window's fill is the interface's slate, not shaded.
    const Rgb fill = px(after, 110, 520);
    // The tolerance of 8 accepts 30 to 46 for red, so small differences in blending do not fail
    // the test.
    EXPECT_NEAR(fill.r, 38, 8);
    EXPECT_NEAR(fill.g, 43, 8);
    EXPECT_NEAR(fill.b, 59, 8);
}

}  // namespace
