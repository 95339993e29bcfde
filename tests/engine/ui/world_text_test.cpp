/*
 * Runs world texts through the engine frame by frame and reads two things back: the draws the
 * recording renderer holds for the latest frame, and how many pictures each text had made. The
 * fixture puts one "MISS" text in the scene; a test changes its look or adds more texts, calls
 * frame(), then checks. A change shows in the draws only after the next frame().
 */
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
    // These steps are exact in binary: 1, 0.75, 0.5, 0.25, then 0 ends the loop. Truncating to a
    // byte costs little: 0.75 becomes 191, which is 0.749 and within the tolerance.
    for (float a = 1.0f; a > 0.0f; a -= 0.25f) {
        text->setColor(eng::Color::fromBytes(0xFF, 0x7B, 0x00, int(a * 255)));
        text->setOutlineColor({0, 0, 0, a});
        frame();
        ASSERT_EQ(renderer->draws.size(), 1u);
        EXPECT_NEAR(renderer->draws[0].color.a, a, 0.01f);
    }
    EXPECT_EQ(text->rasterizations(), 1);
    // Only the fill turns clear here; the outline still has alpha 0.25 from the last pass, yet
    // nothing may be drawn.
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

// Popups of the same number share one picture; each still draws with its own fade and place, and a
// popup that goes takes nothing from the others.
TEST_F(WorldTextTest, TextsThatLookAlikeShareOnePicture) {
    // The helper leaves the font size alone, so sharing a picture with the fixture's text of size
    // 3 relies on the default being 3 too.
    auto popup = [&](const char* words, eng::Vec2 at) -> eng::WorldText& {
        auto& o = app.scene().spawn("popup");
        o.setPosition(at);
        auto& t = o.add<eng::WorldText>();
        t.setText(words);
        t.setColor(eng::Color::fromBytes(0xFF, 0x7B, 0x00));
        t.setOutlineColor(eng::Color::black());
        return t;
    };
    eng::WorldText& same = popup("MISS", {0.0f, 0.0f});
    eng::WorldText& other = popup("12", {0.5f, 0.0f});
    same.setColor(eng::Color::fromBytes(0xFF, 0x7B, 0x00, 128));
    frame();
    ASSERT_EQ(renderer->draws.size(), 3u);
    // Whichever of the two draws first makes the picture and the other finds it ready, so only the
    // sum is checked.
    EXPECT_EQ(text->rasterizations() + same.rasterizations(), 1);
    EXPECT_EQ(other.rasterizations(), 1);
    EXPECT_EQ(renderer->draws[0].texture, renderer->draws[1].texture);
    EXPECT_NE(renderer->draws[0].texture, renderer->draws[2].texture);
    EXPECT_NEAR(renderer->draws[1].color.a, 128.0f / 255.0f, 0.01f);
    EXPECT_NEAR(renderer->draws[0].color.a, 1.0f, 0.01f);

    // What differs in colour, outline or size is a picture of its own.
    same.setOutlineColor(eng::Color::clear());
    frame();
    EXPECT_NE(renderer->draws[0].texture, renderer->draws[1].texture);
    EXPECT_LT(renderer->draws[1].dst.w, renderer->draws[0].dst.w);
    same.setOutlineColor(eng::Color::black());
    same.setFontSize(4.0f);
    frame();
    EXPECT_GT(renderer->draws[1].dst.h, renderer->draws[0].dst.h);

    // The first popup goes: its picture stays for the other.
    same.setFontSize(3.0f);
    frame();
    const eng::TextureId shared = renderer->draws[0].texture;
    ASSERT_EQ(renderer->draws[1].texture, shared);
    text->gameObject().destroy();
    frame();
    frame();
    ASSERT_EQ(renderer->draws.size(), 2u);
    EXPECT_EQ(renderer->draws[0].texture, shared);
    EXPECT_TRUE(renderer->textures.count(shared));
}

// Pictures nobody shows are kept for a while, not for ever; a new renderer gets fresh ones.
TEST_F(WorldTextTest, UnusedPicturesAreBoundedAndARendererChangeMakesThemAgain) {
    // Each new number leaves the previous picture unused, so the loop overfills the store and
    // older pictures are dropped. At the end one picture is shown and at most kKeptUnused wait,
    // hence the + 1 below.
    const std::size_t many = eng::WorldTextPictures::kKeptUnused + 40;
    for (std::size_t i = 0; i < many; ++i) {
        text->setText(std::to_string(i));
        frame();
    }
    EXPECT_LE(renderer->textures.size(), eng::WorldTextPictures::kKeptUnused + 1);
    // A texture made is either still held or was destroyed once; a leak or a double destroy breaks
    // the sum.
    EXPECT_EQ(renderer->destroyed, renderer->created - int(renderer->textures.size()));
    EXPECT_EQ(text->rasterizations(), static_cast<long long>(many));

    text->setText("0");  // long gone from the kept pictures
    frame();
    EXPECT_EQ(text->rasterizations(), static_cast<long long>(many) + 1);
    text->setText(std::to_string(many - 1));  // recent, still kept
    frame();
    EXPECT_EQ(text->rasterizations(), static_cast<long long>(many) + 1);

    auto owned = std::make_unique<uitest::RecordingRenderer>();
    // Taken before the move empties owned. The fixture's renderer must follow it too, or later
    // checks would look at the renderer that was replaced.
    uitest::RecordingRenderer* fresh = owned.get();
    app.service<eng::RenderService>().setRenderer(std::move(owned));
    renderer = fresh;
    frame();
    ASSERT_EQ(fresh->draws.size(), 1u);
    EXPECT_TRUE(fresh->textures.count(fresh->draws[0].texture));
    // The text did not change, but its picture belonged to the old renderer, so it is made and
    // counted once more.
    EXPECT_EQ(text->rasterizations(), static_cast<long long>(many) + 2);
}

}  // namespace
