#include "engine/ui/world_text.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

class WorldTextTest : public uitest::UiScene {
protected:
    eng::WorldText* text = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        auto& o = app.scene().spawn("popup");
        o.setPosition({1.0f, 0.5f});
        text = &o.add<eng::WorldText>();
        text->setText("MISS");
        text->setFontSize(3);
        text->setColor(eng::Color::fromBytes(0xFF, 0x7B, 0x00));
        text->setOutlineColor(eng::Color::black());
    }
};

TEST_F(WorldTextTest, DrawsCentredOnItsPositionAtTheCameraScale) {
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& d = renderer->draws[0];
    const eng::Vec2 c = app.service<eng::RenderService>().camera().worldToScreen({1.0f, 0.5f});
    EXPECT_NEAR(d.dst.x + d.dst.w * 0.5f, c.x, 0.01f);
    EXPECT_NEAR(d.dst.y + d.dst.h * 0.5f, c.y, 0.01f);
    EXPECT_GT(d.dst.h, 0.3f * 200.0f * 0.9f);  // an em of 0.3 units, 60 pixels at 200 per unit
}

TEST_F(WorldTextTest, FadingTheColourDoesNotRasteriseAgain) {
    frame();
    for (float a = 1.0f; a > 0.0f; a -= 0.25f) {
        text->setColor(eng::Color::fromBytes(0xFF, 0x7B, 0x00, int(a * 255)));
        text->setOutlineColor({0, 0, 0, a});
        frame();
        ASSERT_EQ(renderer->draws.size(), 1u);
        EXPECT_NEAR(renderer->draws[0].color.a, a, 0.01f);
    }
    EXPECT_EQ(text->rasterizations(), 1);
    text->setColor({0, 0, 0, 0});
    frame();
    EXPECT_TRUE(renderer->draws.empty());
}

TEST_F(WorldTextTest, SortingOrderPutsNewerPopupsOnTop) {
    auto& o = app.scene().spawn("newer");
    auto& newer = o.add<eng::WorldText>();
    newer.setText("7");
    newer.setSortingOrder(2);
    text->setSortingOrder(1);
    frame();
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_LT(renderer->draws[0].dst.w, 1000.0f);
    EXPECT_GT(renderer->draws[0].dst.w, renderer->draws[1].dst.w);  // "MISS" first, then "7" over it
}

}  // namespace
