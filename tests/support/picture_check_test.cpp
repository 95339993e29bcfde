#include "tests/support/picture_check.h"

#include <gtest/gtest.h>

#include "game/ui/ui_builders.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/picture_taker.h"

namespace {

using test_support::ShowsColour;
using test_support::ShowsOver;
using test_support::ShowsPanel;

// The checks the picture tests rely on, over one framed window drawn by the real off-screen renderer.
class PictureCheck : public uitest::UiScene {
protected:
    test_support::PictureTaker pictures;
    eng::GameObject* window = nullptr;
    eng::Pixels drawn;
    static constexpr eng::RectF kWell{140, 300, 200, 80};  // inside the window, in screen pixels

    void SetUp() override {
        UiScene::SetUp();
        ASSERT_TRUE(pictures.install(app));
        auto& root = canvas("root");
        window = &uib::panel(root, "Window", {100, 200, 400, 300});
        uib::image(uib::node(*window, "Well", {40, 100, 200, 80}), {0.9f, 0.2f, 0.1f, 1});
        frame();
        drawn = pictures.frame();
        ASSERT_EQ(drawn.width, eng::kLogicalWidth);
    }
    // The drawn frame moved right by `dx` pixels, as a window laid out in the wrong place would be.
    eng::Pixels shifted(int dx) const {
        eng::Pixels out{drawn.width, drawn.height, std::vector<std::uint8_t>(drawn.rgba.size(), 0)};
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x + dx < drawn.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    const std::size_t from =
                        (std::size_t(y) * std::size_t(drawn.width) + std::size_t(x)) * 4 + std::size_t(k);
                    out.rgba[from + std::size_t(dx) * 4] = drawn.rgba[from];
                }
        return out;
    }
};

TEST_F(PictureCheck, PassesOnTheWindowAsDrawn) {
    EXPECT_TRUE(ShowsPanel(drawn, *window));
    EXPECT_TRUE(ShowsColour(drawn, kWell, {230, 51, 26}));
    EXPECT_TRUE(ShowsOver(drawn, *window, {0, 0, 0}));
}

TEST_F(PictureCheck, FailsOnABlankFrame) {
    const eng::Pixels blank{drawn.width, drawn.height, std::vector<std::uint8_t>(drawn.rgba.size(), 0)};
    const auto panel = ShowsPanel(blank, *window);
    EXPECT_FALSE(panel);
    EXPECT_NE(std::string(panel.message()).find("Window should fill [x 100, y 200, w 400, h 300]"), std::string::npos)
        << panel.message();
    EXPECT_FALSE(ShowsColour(blank, kWell, {230, 51, 26}));
    EXPECT_FALSE(ShowsOver(blank, *window, {0, 0, 0}));
    EXPECT_FALSE(ShowsPanel(eng::Pixels{}, *window)) << "no frame at all";
}

TEST_F(PictureCheck, FailsOnAWindowDrawnElsewhere) {
    for (int dx : {2, 10, 40}) EXPECT_FALSE(ShowsPanel(shifted(dx), *window)) << dx;
    // A picture's box is allowed two pixels of slack at its rim, no more.
    for (int dx : {3, 10, 40}) EXPECT_FALSE(ShowsOver(shifted(dx), *window, {0, 0, 0})) << dx;
    EXPECT_FALSE(ShowsColour(shifted(40), {kWell.x, kWell.y, 40, kWell.h}, {230, 51, 26}));
}

TEST_F(PictureCheck, FailsOnAnEmptyWindow) {
    // The frame without its fill: only the edge colour and what lay behind.
    window->findChild("Inner")->setActive(false);
    frame();
    EXPECT_FALSE(ShowsPanel(pictures.frame(), *window));
}

}  // namespace
