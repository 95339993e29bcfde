#include <gtest/gtest.h>

#include "engine/i18n/localization.h"
#include "tests/game/scenes/title_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

// Pictures of the title scene's screens, left in test-output/ for people to look at, with the
// colours of known regions checked.
class TitlePictures : public title_test::TitleRun {
protected:
    test_support::PictureTaker pictures;
    struct Rgb {
        int r, g, b;
    };

    void start(const std::function<void()>& arrange = {}) {
        launch(arrange);
        ASSERT_TRUE(pictures.install(app()));
    }
    // The colour at a point of the 720 x 1280 logical screen in the last frame.
    Rgb at(float x, float y) {
        const eng::Pixels p = pictures.renderer()->lastFrame();
        const int px = int(x * float(p.width) / 720.0f), py = int(y * float(p.height) / 1280.0f);
        const auto* c = &p.rgba[(std::size_t(py) * std::size_t(p.width) + std::size_t(px)) * 4];
        return {c[0], c[1], c[2]};
    }
    // Pixels inside a logical rectangle whose colour passes `test`.
    template <class F>
    int count(eng::RectF r, F test) {
        const eng::Pixels p = pictures.renderer()->lastFrame();
        const float sx = float(p.width) / 720.0f, sy = float(p.height) / 1280.0f;
        int n = 0;
        for (int y = int(r.y * sy); y < int((r.y + r.h) * sy); ++y)
            for (int x = int(r.x * sx); x < int((r.x + r.w) * sx); ++x) {
                const auto* c = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
                n += test(Rgb{c[0], c[1], c[2]});
            }
        return n;
    }
    static bool gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 150; }
    static bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
};

TEST_F(TitlePictures, TheTitleShowsItsLogoProgressAndVersionAndTheConsentScreenLiesOverIt) {
    withPlayer = false;
    start();
    ASSERT_TRUE(stepUntil([&] { return app().find<Legal>() && app().find<Legal>()->shown(); }));
    frames(1);
    EXPECT_TRUE(pictures.shoot("title_consent.png"));
    // The consent window's slate fill, and its green agree button.
    const Rgb fill = at(80, 700);
    EXPECT_NEAR(fill.r, 38, 8);
    EXPECT_NEAR(fill.g, 43, 8);
    EXPECT_NEAR(fill.b, 59, 8);
    const Rgb agree = at(235, 900);
    EXPECT_GT(agree.g, agree.r + 30) << agree.r << "," << agree.g << "," << agree.b;
    // The title behind it is shaded: no bright gold of the logo's name shows through.
    EXPECT_EQ(count({60, 290, 600, 45}, gold), 0);

    button(titleRoot("Legal"), "Agree")->click();
    ASSERT_TRUE(stepUntil([&] { return sm()->step() == SystemManager::kSteps; }));
    frames(1);
    EXPECT_TRUE(pictures.shoot("title_start.png"));
    EXPECT_GT(count({60, 290, 600, 110}, gold), 400) << "the name in gold";
    EXPECT_GT(count({280, 150, 160, 128}, [](Rgb c) { return c.r > 200 && c.g > 180 && c.b > 120 && c.b < 225; }), 300)
        << "the emblem's vellum";
    EXPECT_GT(count({20, 1010, 680, 60}, white), 100) << "\"Tap to start\"";
    EXPECT_GT(count({420, 1230, 284, 40}, [](Rgb c) { return c.r > 130; }), 20) << "the version";
}

TEST_F(TitlePictures, TheBanScreenCoversTheTitle) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return inGame(); }));
    const std::string uid = manager().uid;
    ban(uid, "cheat");
    start();
    ASSERT_TRUE(stepUntil([&] { return banCheck().shown(); }));
    frames(1);
    EXPECT_TRUE(pictures.shoot("title_ban.png"));
    const Rgb fill = at(90, 480);
    EXPECT_NEAR(fill.r, 38, 8);
    EXPECT_NEAR(fill.g, 43, 8);
    EXPECT_NEAR(fill.b, 59, 8);
    EXPECT_GT(count({100, 490, 520, 260}, white), 300) << "three lines of text";
    EXPECT_EQ(count({60, 290, 600, 110}, gold), 0) << "the logo lies under the shade";
}

}  // namespace
