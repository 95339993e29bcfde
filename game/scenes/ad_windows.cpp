/*
 * Builds the advertisement buttons and the full-screen overlay as scene objects and wires them
 * together. The Ads component is created first, because every button calls it on a click and takes
 * its cool-down from it. After building, Ads_Timer works on the cover and label it was given, and
 * AdOverlay on the canvas, picture, bar and buttons handed to it here.
 */
#include "game/scenes/ad_windows.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/services/ad_overlay.h"
#include "game/services/ads.h"
#include "game/services/ads_timer.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

using uib::kButtonOrder;
// Over the offline screen and the sign-in panels, as a phone shows an advertisement over the app;
// only the quit dialog lies above it.
constexpr int kOverlayOrder = 150;

// A row over the stage's sky, ending under the ranking button of the right column.
constexpr float kButtonY = 292.0f;
constexpr float kButtonSize = 80.0f;
// Left edges lie 92 apart, a button of 80 and a gap of 12. The last button ends at 708, inside the
// 720-wide layout.
constexpr float kButtonX[Ads::kSlots] = {444, 536, 628};

constexpr eng::Color kFace{0.25f, 0.28f, 0.36f, 0.9f};
using uib::colors::kGold;
constexpr eng::Color kTag{0.86f, 0.24f, 0.24f, 1};

// The icon is a bare pointer and needs a string that outlives the building, such as a literal; the
// caption owns its text because it is put together or translated at run time.
struct SlotLook {
    const char* icon;
    std::string caption;
};

void buildButton(GameObject& root, Ads& ads, int slot, const SlotLook& look) {
    auto& holder =
        uib::node(root, "AdSlot_" + std::to_string(slot), {kButtonX[slot], kButtonY, kButtonSize, kButtonSize});
    auto& b = uib::button(holder, "Button", {0, 0, kButtonSize, kButtonSize}, "", kFace);
    auto& o = b.gameObject();
    uib::image(uib::node(o, "Icon", {16, 6, 48, 48}), eng::Color::white()).setSpritePath(look.icon);
    // The caption overhangs the button by 6 on each side. At 92 wide it equals the button spacing,
    // so neighbouring captions meet without overlapping.
    uib::labelNode(o, "Caption", {-6, 54, kButtonSize + 12, 24}, look.caption, 16, colors::kText)
        .setOutline({0, 0, 0, 0.9f}, 2);
    // The corner tag says what the button costs: watching an advertisement.
    auto& tag = uib::node(o, "Tag", {kButtonSize - 34, -6, 40, 22});
    uib::image(tag, kTag);
    uib::labelNode(tag, "Text", {0, 0, 40, 22}, "AD", 14, colors::kText);
    // The slot number travels with the click, so one handler form serves all buttons. It holds Ads
    // by reference, so Ads must live as long as the buttons.
    b.onClickInt([&ads](int n) { ads.RewardedAdClick(n); }, slot);

    // The cover takes the taps while the slot cools down, so the button cannot be pressed then: it lies
    // beside the button, not in it, so a tap on it finds no button above it.
    auto& cover = uib::node(holder, "Cover", {0, 0, kButtonSize, kButtonSize});
    uib::image(cover, {0.02f, 0.02f, 0.04f, 0.78f}, true);
    auto& text = uib::labelNode(cover, "Time", {0, 0, kButtonSize, kButtonSize}, "Loading", 18, kGold);
    text.setOutline({0, 0, 0, 0.9f}, 2);
    // The timer sits on the holder, not on the cover it gets as its panel, so deactivating the
    // cover would not stop the timer with it.
    auto& timer = holder.add<Ads_Timer>();
    timer.panel = &cover;
    timer.timeLeftText = &text;
    timer.adNum = slot;
    // Read while building, so Ads must already have a coolTime entry for this slot.
    timer.coolTime = ads.coolTime[std::size_t(slot)];
}

void buildOverlay(eng::Scene& scene) {
    auto& root = scene.spawn("AdOverlay");
    root.add<eng::RectTransform>().stretch();
    auto& canvas = root.add<eng::Canvas>();
    canvas.setSortOrder(kOverlayOrder);
    auto& overlay = root.add<AdOverlay>();
    overlay.canvas = &canvas;

    uib::image(uib::fill(root, "Back"), {0.03f, 0.03f, 0.05f, 1.0f}, true);
    auto& head = uib::node(root, "Head", {0, 0, 720, 96});
    uib::image(head, {0.10f, 0.10f, 0.14f, 1});
    auto& tag = uib::node(head, "Tag", {24, 28, 56, 40});
    uib::image(tag, kTag);
    uib::labelNode(tag, "Text", {0, 0, 56, 40}, "AD", 24, colors::kText);
    uib::labelNode(head, "Title", {96, 0, 420, 96}, TranslateTerm("Ad/ad_Title"), 32, colors::kText, eng::HAlign::Left);
    auto& close = uib::button(head, "Close", {628, 14, 68, 68}, "", {0.32f, 0.34f, 0.42f, 1});
    uib::image(uib::node(close.gameObject(), "Icon", {10, 10, 48, 48}), eng::Color::white()).setSpritePath("UI/Close");
    // The overlay component sits on the root above this button, so the captured reference lasts as
    // long as the button does. Skip below calls the same Close.
    close.onClick([&overlay] { overlay.Close(); });
    overlay.closeButton = &close;

    // The advertisement itself: the game's own pictures drifting over a bright field.
    auto& stage = uib::node(root, "Stage", {40, 220, 640, 640});
    uib::image(stage, {0.36f, 0.19f, 0.62f, 1});
    // Centred at 300 with a height of 360, the art spans 120 to 480 and stays clear of the name,
    // which starts at 540.
    auto& art = uib::centred(stage, "Art", {320, 300}, {360, 360});
    const char* pictures[] = {"UI/Icon_Card", "UI/Icon_Prestige", "UI/Icon_Craft", "UI/Icon_Ranking"};
    // Two columns and two rows: picture 3 lands at (184, 184). 176 plus a gap of 8 gives the step,
    // and the block fills the 360 of its parent exactly.
    for (int i = 0; i < 4; ++i)
        uib::image(uib::node(art, "Picture", {float(i % 2) * 184, float(i / 2) * 184, 176, 176}), eng::Color::white())
            .setSpritePath(pictures[i]);
    overlay.art = &art;
    uib::labelNode(stage, "Name", {0, 540, 640, 80}, "VELLUMCAIRN", 54, kGold).setOutline({0, 0, 0, 0.9f}, 4);

    auto& bar = uib::node(root, "Bar", {40, 880, 640, 16});
    uib::image(bar, {0.18f, 0.18f, 0.24f, 1});
    // Built at the bar's full width of 640; its image is what the overlay gets as its progress.
    auto& fill = uib::node(bar, "Fill", {0, 0, 640, 16});
    overlay.progress = &uib::image(fill, kGold);

    auto& countdown = uib::labelNode(root, "Countdown", {40, 912, 640, 64}, "", 32, colors::kText);
    countdown.setOutline({0, 0, 0, 0.9f}, 2);
    overlay.countdown = &countdown;

    auto& skip =
        uib::button(root, "Skip", {210, 1060, 300, 80}, TranslateTerm("Ad/ad_Skip"), {0.32f, 0.34f, 0.42f, 1}, 24);
    skip.onClick([&overlay] { overlay.Close(); });
    overlay.skipButton = &skip.gameObject();
    // Only the canvas is switched off. The root stays active, so the AdOverlay on it is not
    // deactivated along with the picture.
    canvas.setEnabled(false);
}

}  // namespace

Ads& BuildAdWindows(eng::Scene& scene) {
    auto& ads = scene.spawn("Ads").add<Ads>();

    auto& root = scene.spawn("AdButtons");
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(kButtonOrder);
    // The position in this table is the slot number that RewardedAdClick receives, so reordering
    // entries changes which look belongs to which slot. The first caption is made from kCashReward
    // and follows that constant.
    const SlotLook looks[Ads::kSlots] = {
        {"UI/Cash", "+" + std::to_string(Ads::kCashReward)},
        {"UI/Icon_Speed", TranslateTerm("Ad/ad_Speed")},
        {"UI/Icon_Ad", TranslateTerm("Ad/ad_Watch")},
    };
    for (int slot = 0; slot < Ads::kSlots; ++slot) buildButton(root, ads, slot, looks[slot]);

    buildOverlay(scene);
    // The component belongs to an object of the scene, so the reference must not be used after the
    // scene is gone.
    return ads;
}
