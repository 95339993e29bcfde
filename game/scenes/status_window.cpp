#include "game/scenes/status_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/stage_effect.h"
#include "game/battle/status_bar.h"
#include "game/battle/status_text.h"
#include "game/data/localized_terms.h"
#include "game/data/wiring.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// Above the menu's windows and the item panel, below the settings and the messages.
constexpr int kPanelOrder = 24;
// Over the stage, under the interface scene's HUD strip and everything above it.
constexpr int kMonsterBarOrder = 1;

using uib::colors::kGold;
constexpr eng::Color kTrack{0.05f, 0.05f, 0.07f, 1};
constexpr eng::Color kHpFill{0.86f, 0.20f, 0.24f, 1};
constexpr eng::Color kMpFill{0.22f, 0.50f, 0.95f, 1};
constexpr eng::Color kExpFill{0.98f, 0.76f, 0.22f, 1};

GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// The layout StatusBar reads: child 0 the back, child 1 the fill area with the fill at its child 0,
// child 2 the text. The bar is a plain progress bar, so it takes no taps.
void bar(GameObject& parent, const char* role, eng::RectF r, eng::Color fill, float textSize) {
    auto& o = uib::node(parent, role, r);
    uib::image(o, colors::kEdge);
    auto& back = uib::node(o, "Background", {2, 2, r.w - 4, r.h - 4});
    uib::image(back, kTrack);
    auto& area = uib::node(o, "Fill Area", {2, 2, r.w - 4, r.h - 4});
    auto& f = area.addChild("Fill");
    auto& fillRect = f.add<eng::RectTransform>();
    fillRect.stretch();
    uib::image(f, fill);
    auto& text = uib::fill(o, "Text");
    uib::label(text, "", textSize).setOutline({0, 0, 0, 0.9f}, 2);
    auto& s = o.add<eng::Slider>();
    s.setInteractable(false);
    s.setRange(0.0f, 0.0f);
    s.setFillRect(&fillRect);
    o.add<StatusBar>();
}

// A caption to the left of a bar, so the three bars read at a glance.
void caption(GameObject& parent, eng::RectF r, const char* text) {
    uib::labelNode(parent, std::string("Caption_") + text, r, text, 18, kGold, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.9f}, 2);
}

GameObject& window(GameObject& root, eng::RectF r, const std::string& title) {
    auto& shade = uib::fill(root, "Shade");
    uib::image(shade, colors::kShade, true);
    auto& w = uib::panel(root, "Window", r);
    auto& head = uib::titleStrip(w, r.w, 68);
    uib::labelNode(head, "Text", {0, 0, r.w - 6, 68}, title, 32, kGold);
    return w;
}

eng::Label& column(GameObject& parent, const char* name, eng::RectF r, float size, eng::Color c) {
    auto& o = uib::node(parent, name, r);
    return uib::label(o, "", size, c, eng::HAlign::Left, eng::VAlign::Top);
}

StatusText& buildStatsPanel(eng::Scene& scene) {
    auto& root = rootLayer(scene, "StatusText", kPanelOrder);
    auto& panel = root.add<StatusText>();
    const eng::RectF r{30, 110, 660, 1040};
    auto& w = window(root, r, MenuTerms::menu_Stats());
    auto& well = uib::node(w, "Well", {16, 84, r.w - 32, r.h - 190});
    uib::image(well, {0.08f, 0.09f, 0.12f, 1});
    panel.statName = &column(well, "StatName", {18, 14, 300, r.h - 210}, 23, colors::kTextDim);
    panel.statValue = &column(well, "StatValue", {320, 14, r.w - 32 - 330, r.h - 210}, 23, colors::kText);
    auto& close = uib::button(w, "Close", {r.w / 2 - 110, r.h - 92, 220, 76}, MenuTerms::menu_Close());
    close.onClick([&panel] { panel.Close(); });
    return panel;
}

StageEffect& buildStageEffectPanel(eng::Scene& scene) {
    auto& root = rootLayer(scene, "StageEffect", kPanelOrder);
    auto& panel = root.add<StageEffect>();
    const eng::RectF r{40, 260, 640, 720};
    auto& w = window(root, r, LocalizedTerms::Stage::stage_Effect_Text());
    auto& well = uib::node(w, "Well", {16, 84, r.w - 32, r.h - 190});
    uib::image(well, {0.08f, 0.09f, 0.12f, 1});
    panel.effectsText = &column(well, "Text", {20, 18, r.w - 72, r.h - 226}, 24, colors::kText);
    auto& close = uib::button(w, "Close", {r.w / 2 - 110, r.h - 92, 220, 76}, MenuTerms::menu_Close());
    close.onClick([&panel] { panel.Close(); });
    root.setActive(false);
    return panel;
}

eng::Button& iconButton(GameObject& parent, std::string name, eng::RectF r, const char* picture) {
    auto& b = uib::button(parent, std::move(name), r, "", {0.25f, 0.28f, 0.36f, 1});
    uib::image(uib::node(b.gameObject(), "Icon", {6, 4, r.w - 12, r.h - 8}), eng::Color::white())
        .setSpritePath(picture);
    return b;
}

}  // namespace

void BuildStatusWindows(eng::Scene& scene) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* area = menu ? menu->findChild("StatusArea") : nullptr;
    if (!VELLUM_WIRED(area, "Menu/StatusArea, built by the UI scene's menu")) return;

    // The bars end at 514: the STAT button, the dungeon button (built with the dungeon window, at
    // 590) and the stage effects button share the rest of the band.
    caption(*area, {10, 5, 40, 24}, "HP");
    bar(*area, "PlayerHP", {46, 5, 210, 24}, kHpFill, 17);
    caption(*area, {266, 5, 40, 24}, "MP");
    bar(*area, "PlayerMP", {304, 5, 210, 24}, kMpFill, 17);
    caption(*area, {10, 33, 44, 22}, "EXP");
    bar(*area, "PlayerEXP", {54, 33, 460, 22}, kExpFill, 15);

    StatusText& stats = buildStatsPanel(scene);
    StageEffect& effects = buildStageEffectPanel(scene);
    auto& statsButton =
        uib::button(*area, "StatusButton", {522, 5, 62, 50}, MenuTerms::menu_Stat(), {0.25f, 0.28f, 0.36f, 1}, 18);
    statsButton.onClick([&stats] { stats.Open(); });
    // A monster: the panel tells what the deep stages do to them. The gate is the dungeon button's.
    auto& effectButton = iconButton(*area, "StageEffectButton", {656, 5, 58, 50}, "Monster/Monster_0");
    effectButton.onClick([&effects] { effects.Open(); });
}

void BuildMonsterBar(eng::Scene& scene) {
    auto& root = rootLayer(scene, "MonsterBar", kMonsterBarOrder);
    // Centred between the quest button at the left and the prestige button at the right.
    bar(root, "MonsterHP", {160, 108, 400, 26}, eng::Color::fromBytes(230, 0, 60), 17);
}
