/*
 * Tests three short-lived sights of a battle: damage numbers, pooled hit effects and a picked-up
 * item flying to the character. A number is made by DamagePopup::Create and destroys its object at
 * the end; an effect or item object is switched on to start and switches itself off when done,
 * ready to be taken again. The scene tests step frames and check how far along that course the
 * object is.
 */
#include "game/battle/damage_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/world_text.h"
#include "game/battle/effect.h"
#include "game/battle/player.h"
#include "game/items/item_move.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/case_names.h"

namespace {

// An empty stage with the shared templates installed. Frames of 1/64 s.
class Stage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;
    eng::App app{eng::App::headless({.frameSeconds = kFrame})};
    void SetUp() override {
        InstallGameAssets(app);
        app.scenes().registerBuilder("Map", [](eng::Scene&) {});
        app.scenes().load("Map");
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) app.step();
    }
};

// ---- Floating numbers -----------------------------------------------------------------------

struct PopupCase {
    const char* name;
    long long amount;
    int kind;
    bool onCharacter;
    const char* text;
    float size;
    float spacing;
    eng::Color color;
};
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }
// The cases fix which rule wins. Amount 0 is a miss even when critical, and a blow on the
// character keeps its own colour, so there a critical shows only in the size 3.4. 5000000000 does
// not fit 32 bits, so the amount must stay 64-bit on its way to the text.
const PopupCase kPopups[] = {
    {"Miss", 0, 0, false, "MISS", 3.0f, -2.5f, eng::Color::fromBytes(0xFF, 0x7B, 0x00)},
    {"MissIsNeverCritical", 0, 1, false, "MISS", 3.0f, -2.5f, eng::Color::fromBytes(0xFF, 0x7B, 0x00)},
    {"Hit", 123, 0, false, "123", 3.0f, 0.0f, eng::Color::fromBytes(0xFF, 0x7B, 0x00)},
    {"CriticalHit", 100000000, 1, false, "100000000", 3.4f, 0.0f, eng::Color::fromBytes(0xFF, 0x00, 0x00)},
    {"BlowOnTheCharacter", 7, 0, true, "7", 3.0f, 0.0f, eng::Color::fromBytes(0xBB, 0x22, 0xDD)},
    {"CriticalBlowOnTheCharacter", 5000000000LL, 1, true, "5000000000", 3.4f, 0.0f,
     eng::Color::fromBytes(0xBB, 0x22, 0xDD)},
};
class PopupStyle : public Stage, public ::testing::WithParamInterface<PopupCase> {};
TEST_P(PopupStyle, FollowsTheKindOfBlow) {
    const auto& c = GetParam();
    DamagePopup* p = DamagePopup::Create(1.0f, 1.2f, c.amount, c.kind, c.onCharacter);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->text, nullptr);
    EXPECT_EQ(p->text->text(), c.text);
    EXPECT_FLOAT_EQ(p->text->fontSize(), c.size);
    EXPECT_FLOAT_EQ(p->text->characterSpacing(), c.spacing);
    EXPECT_EQ(p->text->color(), c.color);
    EXPECT_EQ(p->gameObject().position(), (eng::Vec2{1.0f, 1.2f}));
    EXPECT_FLOAT_EQ(p->life, 0.55f);
}
INSTANTIATE_TEST_SUITE_P(Table, PopupStyle, ::testing::ValuesIn(kPopups), test_support::CaseName());

// A colour needs "#" and exactly six hex digits in either case; with alpha digits added it is
// refused, not cut short, and a refusal gives white.
TEST(PopupColor, ParsesHtmlColoursAndRefusesTheRest) {
    EXPECT_EQ(DamagePopup::ParseColor("#bb22dd"), eng::Color::fromBytes(0xBB, 0x22, 0xDD));
    EXPECT_EQ(DamagePopup::ParseColor("#FF7B00"), eng::Color::fromBytes(0xFF, 0x7B, 0x00));
    for (const char* bad : {"", "FF7B00", "#FF7B0", "#GG0000", "#FF7B00AA"})
        EXPECT_EQ(DamagePopup::ParseColor(bad), eng::Color::white()) << bad;
}

TEST_F(Stage, NewerPopupsDrawOverOlderOnesAndTheOrderWrapsAfterThirtyThousand) {
    auto& order = app.service<DamagePopupOrder>();
    DamagePopup* first = DamagePopup::Create(0, 0, 1, 0, false);
    DamagePopup* second = DamagePopup::Create(0, 0, 1, 0, false);
    EXPECT_EQ(first->text->sortingOrder(), 1);
    EXPECT_EQ(second->text->sortingOrder(), 2);
    // Moves the counter near its end rather than making thousands of popups. After 30000 comes 1,
    // not 0.
    order.last = 29999;
    EXPECT_EQ(DamagePopup::Create(0, 0, 1, 0, false)->text->sortingOrder(), 30000);
    EXPECT_EQ(DamagePopup::Create(0, 0, 1, 0, false)->text->sortingOrder(), 1);
}

TEST_F(Stage, APopupRisesThenFadesAndGoes) {
    DamagePopup* p = DamagePopup::Create(0.0f, 1.0f, 42, 0, false);
    // A handle turns empty when the object is destroyed, while p would dangle, so the last checks
    // use o alone.
    eng::Handle<eng::GameObject> o = p->gameObject().handle();
    stepFrames(35);  // 0.547 s: still in its life
    EXPECT_NEAR(o->position().y, 1.0f + 35.0f * kFrame * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(p->text->color().a, 1.0f);
    stepFrames(5);  // past 0.55 s: fading at 3 a second
    EXPECT_LT(p->text->color().a, 1.0f);
    EXPECT_TRUE(o);
    stepFrames(16);  // 0.875 s: about 0.55 + 1/3 with an opaque outline
    EXPECT_TRUE(o);
    stepFrames(2);
    EXPECT_FALSE(o) << "destroyed once the outline is gone";
}

TEST_F(Stage, APausedGameFreezesPopups) {
    DamagePopup* p = DamagePopup::Create(0.0f, 1.0f, 42, 0, false);
    // 0.625 s in, the popup is already fading when the pause comes, so the alpha check means
    // something. 200 frames of running time would have destroyed it.
    stepFrames(40);
    const eng::Vec2 at = p->gameObject().position();
    const float alpha = p->text->color().a;
    app.setTimeScale(0.0f);
    stepFrames(200);
    EXPECT_EQ(p->gameObject().position(), at);
    EXPECT_EQ(p->text->color().a, alpha);
}

// ---- Pooled effects -------------------------------------------------------------------------

TEST_F(Stage, AnEffectPlaysThroughThenFreesItselfAndRestartsWhenTakenAgain) {
    auto& o = app.scene().spawn("Effect");
    auto& child = o.addChild("Animation");
    child.add<eng::Sprite>();
    eng::AnimationState s;
    // The state must carry the name Effect plays; four pictures at 16 a second last 16 engine
    // frames.
    s.name = Effect::kState;
    s.frames = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}};
    s.frameRate = 16.0f;  // 0.25 s
    auto& anim = child.add<eng::Animator>();
    anim.addState(s);
    o.add<Effect>();
    o.setActive(false);

    o.setActive(true);
    stepFrames(8);
    EXPECT_TRUE(o.activeSelf());
    const float halfway = anim.normalizedTime();
    o.setActive(false);
    o.setActive(true);  // taken again mid-play: from the start
    EXPECT_LT(anim.normalizedTime(), halfway);
    stepFrames(18);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(Stage, AnEffectWithoutAnimationFreesItsPoolSlotAtOnce) {
    auto& o = app.scene().spawn("Broken");
    o.add<Effect>();
    // With no animation there is no end to wait for; left on, the object would hold its pool slot
    // for good.
    stepFrames(1);
    EXPECT_FALSE(o.activeSelf());
}

// ---- Drop pick-up flight --------------------------------------------------------------------

TEST(ItemMoveTiming, JitterScalesTheFlightAndBadNumbersGiveNoWait) {
    // The seconds are (1 + jitter / 100) / (speed * distance): jitter -50 at speed 1 and distance
    // 1 gives 0.5. A longer way takes less time, not more.
    EXPECT_FLOAT_EQ(ItemMove::FlightSeconds(1.0f, -50.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ItemMove::FlightSeconds(1.0f, 50.0f, 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(ItemMove::FlightSeconds(0.5f, 0.0f, 2.0f), 1.0f);  // divided by the distance
    EXPECT_FLOAT_EQ(ItemMove::FadeSeconds(0.75f), 0.5f / 0.75f);
    // Zero speed or distance would divide by zero; the result 0 means no wait.
    EXPECT_EQ(ItemMove::FlightSeconds(0.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(ItemMove::FlightSeconds(1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(ItemMove::FadeSeconds(0.0f), 0.0f);
    EXPECT_EQ(ItemMove::FadeSeconds(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

class PickUp : public Stage {
protected:
    eng::GameObject* sprite = nullptr;
    ItemMove* move = nullptr;
    void SetUp() override {
        Stage::SetUp();
        auto& character = app.scene().spawn("Player");
        character.add<Player>();
        character.setPosition({-0.8f, 0.83f});
        sprite = &app.scene().spawn("ItemMove");
        sprite->add<eng::Sprite>();
        move = &sprite->add<ItemMove>();
        sprite->setActive(false);
    }
    void drop(eng::Vec2 at, float speed) {
        move->speed = speed;
        move->sprite = "Item/3000000";
        sprite->setPosition(at);
        sprite->setActive(true);
    }
};

TEST_F(PickUp, FliesToTheCharacterThenFadesAndFreesItself) {
    drop({1.2f, 0.83f}, 1.0f);  // 2 units away: at most 1.5 / 2 = 0.75 s
    stepFrames(1);
    EXPECT_EQ(sprite->get<eng::Sprite>()->picture(), "Item/3000000");
    EXPECT_FLOAT_EQ(move->distance, 2.0f);
    ASSERT_TRUE(move->jitter >= -50.0f && move->jitter <= 50.0f);
    // The jitter may be any value from -50 to 50, so the test works out the flight from the one
    // this run got.
    const float flight = ItemMove::FlightSeconds(1.0f, move->jitter, 2.0f);
    // Truncation can drop part of a frame; the 2 extra cover that and the change to fading, yet
    // are too few to finish the 32-frame fade.
    stepFrames(int(flight / kFrame) + 2);
    EXPECT_TRUE(move->fading);
    EXPECT_TRUE(sprite->activeSelf());
    stepFrames(int(0.5f / kFrame) + 2);  // the fade: 0.5 / speed
    EXPECT_FALSE(sprite->activeSelf());
}

TEST_F(PickUp, ASecondFlightKeepsTheFirstTarget) {
    drop({1.2f, 0.83f}, 4.0f);
    // One second is ample: at speed 4 over 2 units the flight takes at most 1.5 / 8 = 0.19 s and
    // the fade 0.5 / 4 = 0.125 s.
    stepFrames(64);
    ASSERT_FALSE(sprite->activeSelf());
    app.scene().findRoot("Player")->setPosition({0.0f, 0.0f});  // the first flight's target stays
    drop({0.2f, 0.83f}, 4.0f);
    stepFrames(1);
    EXPECT_EQ(move->target, (eng::Vec2{-0.8f, 0.83f}));
    // The drop at x 0.2 is only 1 unit from the target, so 2 shows that the distance too is kept
    // from the first flight.
    EXPECT_FLOAT_EQ(move->distance, 2.0f);
    EXPECT_EQ(sprite->position().y, 0.83f);
}

TEST_F(PickUp, AStoppedGameSpeedDoesNotStrandTheSprite) {
    drop({1.2f, 0.83f}, 0.0f);
    // Speed 0 makes both the flight and the fade 0 s, so the sprite is off within these frames.
    stepFrames(4);
    EXPECT_FALSE(sprite->activeSelf());
}

}  // namespace
