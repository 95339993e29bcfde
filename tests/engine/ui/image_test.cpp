/*
 * Draws an image on a canvas and reads back what the recording renderer was asked to draw. SetUp
 * gives the image a rectangle and a texture of known sizes; a test then changes the image or its
 * canvas, calls frame() and looks at the recorded draws, whose order is the drawing order.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"
#include "tests/support/case_names.h"

namespace {

class ImageTest : public uitest::UiScene {
protected:
    eng::Image* image = nullptr;
    eng::TextureId texture = 0;
    void SetUp() override {
        UiScene::SetUp();
        auto& root = canvas("root");
        image = &node(root, "bar", {100, 200, 300, 40}).add<eng::Image>();
        // Four bytes per pixel, all 255, make an opaque white texture of 64 x 8.
        eng::Pixels p{64, 8, std::vector<std::uint8_t>(64 * 8 * 4, 255)};
        texture = renderer->createTexture(p);
        image->setSprite(texture);
    }
};

struct FillCase {
    const char* name;
    // The drawn width and the width of texture used shrink together: at 0.25 they are 300 * 0.25 =
    // 75 and 64 * 0.25 = 16. A dstWidth of 0 means that no draw is expected at all.
    float amount, dstWidth, srcWidth;
};
// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
class ImageFill : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsExactlyTheFilledPart) {
    image->setFillAmount(GetParam().amount);
    frame();
    if (GetParam().dstWidth == 0.0f) {
        EXPECT_TRUE(renderer->draws.empty());
        return;
    }
    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& d = renderer->draws[0];
    EXPECT_FLOAT_EQ(d.dst.x, 100.0f);
    EXPECT_FLOAT_EQ(d.dst.w, GetParam().dstWidth);
    EXPECT_FLOAT_EQ(d.dst.h, 40.0f);
    EXPECT_FLOAT_EQ(d.src.w, GetParam().srcWidth);  // 0: the whole texture
    // Only the width is cut, so a partial fill still uses the texture's full height.
    if (d.src.w != 0.0f) { EXPECT_FLOAT_EQ(d.src.h, 8.0f); }
}

INSTANTIATE_TEST_SUITE_P(Table, ImageFill,
                         ::testing::Values(FillCase{"Full", 1.0f, 300, 0}, FillCase{"Quarter", 0.25f, 75, 16},
                                           FillCase{"Half", 0.5f, 150, 32}, FillCase{"Empty", 0.0f, 0, 0},
                                           FillCase{"AboveOneIsFull", 1.5f, 300, 0},
                                           FillCase{"NegativeIsEmpty", -1.0f, 0, 0}),
                         test_support::CaseName());

TEST_F(ImageTest, NanFillDrawsNothing) {
    // NaN compares false with every number, so limiting the amount by comparisons alone could let
    // it through. It must be stored as 0.
    image->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageTest, TintAndGroupAlphaMultiply) {
    image->setColorBytes(68, 68, 68, 128);
    // The group sits on the parent and scales only alpha: 128 / 255 * 0.5 is about 0.25, while red
    // stays at 68 / 255.
    image->gameObject().parent()->add<eng::CanvasGroup>().setAlpha(0.5f);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_FLOAT_EQ(renderer->draws[0].color.r, 68 / 255.0f);
    EXPECT_FLOAT_EQ(renderer->draws[0].color.a, 128 / 255.0f * 0.5f);
}

TEST_F(ImageTest, WithoutPictureTheRectangleIsFilledInTheColour) {
    image->clearSprite();
    image->setColor({1, 0, 0, 1});
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    // Texture 0 means a plain coloured rectangle, which is why the placeholder test below asks for
    // an id other than 0.
    EXPECT_EQ(renderer->draws[0].texture, 0u);
    EXPECT_EQ(renderer->draws[0].color, (eng::Color{1, 0, 0, 1}));
}

TEST_F(ImageTest, AMissingPicturePathDrawsThePlaceholderNotNothing) {
    image->setSpritePath("Item/does-not-exist");
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_NE(renderer->draws[0].texture, 0u);
}

TEST_F(ImageTest, DisabledCanvasAndInactiveObjectDrawNothing) {
    image->gameObject().parent()->get<eng::Canvas>()->setEnabled(false);
    frame();
    EXPECT_TRUE(renderer->draws.empty());
    // Switched back on first, so that the second empty result can come only from the inactive
    // object.
    image->gameObject().parent()->get<eng::Canvas>()->setEnabled(true);
    image->gameObject().setActive(false);
    frame();
    EXPECT_TRUE(renderer->draws.empty());
}

TEST_F(ImageTest, SortOrderDecidesWhichCanvasDrawsOnTop) {
    // Made before the messages canvas but expected after it, so the sort order must decide and not
    // the order of creation.
    auto& fade = canvas("fade", 100);
    node(fade, "black", {0, 0, 720, 1280}).add<eng::Image>().setColor(eng::Color::black());
    auto& messages = canvas("messages", 10);
    node(messages, "notice", {0, 0, 10, 10}).add<eng::Image>().setColor({0, 1, 0, 1});
    frame();
    ASSERT_EQ(renderer->draws.size(), 3u);
    EXPECT_EQ(renderer->draws[0].texture, texture);                 // sort order 0
    EXPECT_EQ(renderer->draws[1].color, (eng::Color{0, 1, 0, 1}));  // 10
    EXPECT_EQ(renderer->draws[2].color, eng::Color::black());       // 100
}

}  // namespace
