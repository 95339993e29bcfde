#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "game/progression/tutorial.h"
#include "tests/game/progression/reward_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

struct Rgb {
    int r, g, b;
};

class RewardPictures : public reward_test::RewardScene {
protected:
    test_support::PictureTaker pictures;
    void beforeLoad() override { ASSERT_TRUE(pictures.install(app)); }

    eng::Pixels shot(const char* name) {
        frames(2);
        EXPECT_TRUE(pictures.shoot(name));
        return pictures.renderer()->lastFrame();
    }
    static Rgb at(const eng::Pixels& p, int x, int y) {
        const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }
    // How many pixels of the box look like `pick`.
    template <class F>
    static int count(const eng::Pixels& p, int x0, int y0, int x1, int y1, F pick) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pick(at(p, x, y));
        return n;
    }
    static bool green(Rgb c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
    static bool gold(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 110; }
    static int brightness(Rgb c) { return c.r + c.g + c.b; }
};

TEST_F(RewardPictures, DailyWindowShowsTheClaimThenMarksTheDay) {
    ASSERT_NE(pictures.renderer(), nullptr);
    // The claim button (window 40,300; button 200,500 of 240 x 92) is green while the day waits.
    eng::Pixels before = shot("daily_window.png");
    ASSERT_EQ(before.width, 720);
    EXPECT_GT(count(before, 240, 800, 480, 892, green), 4000);
    const Rgb dayOne = at(before, 84, 588);  // a plain corner of the first day's cell

    daily->Reward();
    eng::Pixels after = shot("daily_window_claimed.png");
    EXPECT_LT(count(after, 240, 800, 480, 892, green), 100);
    EXPECT_LT(brightness(at(after, 84, 588)) * 2, brightness(dayOne));  // the claimed shade lies over it
}

TEST_F(RewardPictures, PlaytimeWindowGreysTheRowsNotYetReached) {
    ASSERT_NE(pictures.renderer(), nullptr);
    daily->Close();
    db->playtime = 12;  // the 5- and 10-minute rows are due, the 20-minute one is not
    playtime->Open();
    eng::Pixels p = shot("playtime_window.png");
    // Rows of 112 + 8 from y 358; their buttons at x 464 .. 644, y + 16 .. + 96.
    auto buttonGreen = [&](int row) {
        const int y = 358 + 120 * row + 16;
        return count(p, 464, y, 644, y + 80, green);
    };
    EXPECT_GT(buttonGreen(0), 3000);
    EXPECT_GT(buttonGreen(1), 3000);
    EXPECT_LT(buttonGreen(2), 100);
}

TEST_F(RewardPictures, ANewGameShowsTheHintAndTheArrowOverTheInventoryTab) {
    ASSERT_NE(pictures.renderer(), nullptr);
    daily->Close();
    eng::Pixels p = shot("tutorial_overlay.png");
    // The arrow is gold, over the inventory tab (120 .. 240) and above the tab bar's top at 1160.
    EXPECT_GT(count(p, 150, 1030, 210, 1160, gold), 200);
    EXPECT_LT(count(p, 510, 1030, 570, 1160, gold), 20);  // not over the craft tab yet
    // The hint's text is light on the dark box, inside its gold frame.
    auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto frame = [](Rgb c) { return std::abs(c.r - 201) < 25 && std::abs(c.g - 163) < 25 && std::abs(c.b - 74) < 25; };
    EXPECT_GT(count(p, 60, 410, 660, 446, light), 300);
    EXPECT_GT(count(p, 12, 396, 708, 398, frame), 1000);

    // Once ended, nothing of it is left on screen: text, frame and arrow are gone.
    db->tutorial = 2;
    Tutorial::Instance()->TutorialProcess(2);
    sm->message->Close();
    eng::Pixels ended = shot("tutorial_ended.png");
    EXPECT_LT(count(ended, 60, 410, 660, 446, light), 20);
    EXPECT_LT(count(ended, 12, 396, 708, 398, frame), 20);
    EXPECT_LT(count(ended, 150, 1030, 210, 1160, gold), 20);
}

}  // namespace
