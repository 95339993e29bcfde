/*
 * Builds two layered windows, one to confirm a prestige and one to spend its points on thirteen
 * stats, plus the HUD button that leads to them. The builders lay out the nodes, hand the labels
 * that change to Prestige and PrestigeStat through their public pointers, and route taps into
 * their methods; no rule of the game is decided here. The stat window is built first because the
 * confirmation window's side button captures it, and the HUD button in turn captures the
 * confirmation window.
 */
#include "game/scenes/prestige_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/data/wiring.h"
#include "game/progression/prestige.h"
#include "game/progression/prestige_stat.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;
using Terms = LocalizedTerms::ItemInfo;

// Above the menu's windows and the card layers, below the stats panel, the settings and the
// messages, so every notice of a prestige shows on top. The stat window covers the confirmation
// window with its shade: no prestige can change the balance while levels are being bought.
constexpr int kPrestigeOrder = 22;
constexpr int kStatOrder = 23;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kParchment;
using uib::colors::kRed;
using uib::colors::kViolet;
// Row stripes: even rows are dark, odd rows light. The dark fill also backs the title strips, the
// balance and the reward well.
constexpr eng::Color kRowDark{0.11f, 0.12f, 0.17f, 1};
constexpr eng::Color kRowLight{0.14f, 0.15f, 0.21f, 1};

// Row names in index order: the plus and minus buttons pass the row's index.
std::string (*const kStatNames[PrestigeStat::kStats])() = {
    &Terms::option_Equip_AttackPer,
    &Terms::option_Equip_DefensePer,
    &Terms::option_Equip_HitRatePer,
    &Terms::option_Equip_HpMaxPer,
    &Terms::option_Equip_MpMaxPer,
    &Terms::option_Equip_CritDamagePer,
    &Terms::option_Equip_DamagePer,
    &Terms::option_Consume_SkillDamage,
    &Terms::option_Equip_NormalMonsterDamagePer,
    &Terms::option_Equip_BossMonsterDamagePer,
    &Terms::option_Equip_IgnoreDefPer,
    &Terms::option_Consume_SlowResist,
    &Terms::option_Consume_StageForce_1,
};

// Each window is a scene root with a canvas of its own, so its order ranks it against the other
// layers, and switching the root off hides the shade and the panel together.
GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// Returns the panel, not the root, so callers place their children in panel coordinates. The strip
// follows r.w, which lets the same code serve the windows 688 and 560 wide.
GameObject& window(GameObject& root, eng::RectF r, const std::string& title) {
    uib::image(uib::fill(root, "Shade"), colors::kShade, true);
    auto& w = uib::panel(root, "Window", r);
    auto& head = uib::node(w, "Title", {3, 3, r.w - 6, 68});
    uib::image(head, kRowDark);
    auto& icon = uib::node(head, "Icon", {18, 10, 48, 48});
    uib::image(icon, eng::Color::white()).setSpritePath("UI/Icon_Prestige");
    // The title stops short of the close cross: at width 688 it ends at 3 + 78 + 518 = 599, and
    // the cross starts at 624.
    uib::labelNode(head, "Text", {78, 0, r.w - 170, 68}, title, 32, kGold, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.9f}, 2);
    return w;
}

eng::Button& closeCross(GameObject& parent, eng::RectF r) {
    auto& b = uib::button(parent, "Close", r, "", kGrey);
    uib::image(uib::node(b.gameObject(), "Icon", {8, 8, r.w - 16, r.h - 16}), eng::Color::white())
        .setSpritePath("UI/Close");
    return b;
}

// Returns the number's label, which the caller hands to its component. The star is a square as
// tall as the text size, centred in height: in a box 48 high with text of 34 it sits 7 down, and
// the number starts 46 in.
eng::Label& star(GameObject& parent, eng::RectF r, float textSize) {
    auto& o = uib::node(parent, "Points", r);
    uib::image(uib::node(o, "Star", {0, (r.h - textSize) / 2, textSize, textSize}), eng::Color::white())
        .setSpritePath("UI/Star");
    auto& l = uib::labelNode(o, "Text", {textSize + 12, 0, r.w - textSize - 12, r.h}, "0", textSize, kGold,
                             eng::HAlign::Left);
    l.setOutline({0, 0, 0, 0.9f}, 2);
    return l;
}

PrestigeStat& buildStatWindow(eng::Scene& scene) {
    auto& root = rootLayer(scene, "PrestigeStat", kStatOrder);
    const eng::RectF r{16, 104, 688, 1120};
    auto& w = window(root, r, MenuTerms::menu_Prestige() + " %");
    auto& stat = root.add<PrestigeStat>();
    closeCross(w, {r.w - 64, 10, 54, 54}).onClick([&stat] { stat.Close(); });

    auto& balance = uib::node(w, "Balance", {24, 84, r.w - 48, 60});
    uib::image(balance, kRowDark);
    stat.tMProUGUI_Prestige = &star(balance, {20, 6, 360, 48}, 34);

    // Thirteen rows, then OK and Close inside the frame: rows of 62 leave the buttons 16 above its foot.
    constexpr float kTop = 156, kRowH = 62, kGap = 4, kPad = (kRowH - 50) / 2;
    for (int i = 0; i < PrestigeStat::kStats; ++i) {
        const std::size_t k = std::size_t(i);
        // Rows repeat every 66: row 0 starts at 156 and row 12 at 156 + 12 * 66 = 948, ending at
        // 1010.
        auto& row = uib::node(w, "Row_" + std::to_string(i), {16, kTop + float(i) * (kRowH + kGap), r.w - 32, kRowH});
        uib::image(row, i % 2 ? kRowLight : kRowDark);
        uib::labelNode(row, "Name", {14, 0, 210, kRowH}, kStatNames[k](), 24, colors::kText, eng::HAlign::Left);
        // The label goes into the slot with the row's own index, the same index that Minus and
        // Plus receive, so the order of kStatNames must match the order PrestigeStat uses.
        stat.tMProUGUI_Stat[k] = &uib::labelNode(row, "Total", {224, 0, 84, kRowH}, "0%", 26, kGold);
        stat.tMProUGUI_Stat[k]->setOutline({0, 0, 0, 0.9f}, 2);
        uib::button(row, "Minus", {314, kPad, 50, 50}, "-", kGrey, 32).onClickInt([&stat](int n) { stat.Minus(n); }, i);
        stat.tMProUGUI_Temp_Stat[k] = &uib::labelNode(row, "Temp", {364, 0, 56, kRowH}, "0", 26, colors::kTextDim);
        uib::button(row, "Plus", {420, kPad, 50, 50}, "+", colors::kButton, 32)
            .onClickInt([&stat](int n) { stat.Plus(n); }, i);
        // Light plates, so the price can go dark grey when affordable and red when not.
        auto& plate = uib::node(row, "Require", {482, kPad, r.w - 32 - 482 - 10, 50});
        uib::image(plate, kParchment);
        stat.tMProUGUI_Require_Stat[k] = &uib::label(plate, "", 24, PrestigeStat::kAffordable);
    }

    // 156 + 13 * 66 + 14 = 1028, so the buttons end at 1104 in a window 1120 high. One more stat
    // would push them past the frame.
    const float by = kTop + PrestigeStat::kStats * (kRowH + kGap) + 14;
    uib::button(w, "Apply", {r.w / 2 - 230, by, 220, 76}, MenuTerms::menu_Ok()).onClick([&stat] { stat.Apply(); });
    uib::button(w, "Cancel", {r.w / 2 + 10, by, 220, 76}, MenuTerms::menu_Close(), kGrey).onClick([&stat] {
        stat.Close();
    });
    // Switched off last, once PrestigeStat holds its labels. This takes the whole root off,
    // PrestigeStat included, and not just the drawing.
    root.setActive(false);
    return stat;
}

Prestige& buildPrestigeWindow(eng::Scene& scene, PrestigeStat& stat) {
    auto& root = rootLayer(scene, "Prestige", kPrestigeOrder);
    const eng::RectF r{80, 400, 560, 420};
    auto& w = window(root, r, MenuTerms::menu_Prestige());
    auto& prestige = root.add<Prestige>();
    closeCross(w, {r.w - 64, 10, 54, 54}).onClick([&prestige] { prestige.Close(); });

    auto& well = uib::node(w, "Reward", {40, 96, r.w - 80, 150});
    uib::image(well, kRowDark);
    uib::labelNode(well, "Caption", {0, 10, r.w - 80, 40}, MenuTerms::menu_Prestige() + " +", 26, colors::kTextDim);
    // In the well, 480 wide, the box starts at 480 / 2 - 110 = 130: the star fills 130 to 186 and
    // the number starts at 198.
    prestige.pointsText = &star(well, {(r.w - 80) / 2 - 110, 56, 260, 80}, 56);

    // The two buttons keep a margin of 40 in the window's 560: this one spans 40 to 340, the stat
    // button 356 to 520.
    uib::button(w, "Confirm", {40, r.h - 150, 300, 96}, MenuTerms::menu_Prestige(), kRed, 32).onClick([&prestige] {
        prestige.PrestigeClick();
    });
    auto& statButton = uib::button(w, "Stat", {356, r.h - 150, 164, 96}, "", kViolet);
    uib::image(uib::node(statButton.gameObject(), "Icon", {20, 20, 56, 56}), eng::Color::white())
        .setSpritePath("UI/Icon_Prestige");
    uib::labelNode(statButton.gameObject(), "Text", {80, 0, 70, 96}, "%", 40, kGold).setOutline({0, 0, 0, 0.9f}, 2);
    // The callback keeps a reference into the other window's root, so that root has to live as
    // long as this button; both belong to the same scene.
    statButton.onClick([&stat] { stat.Open(); });
    root.setActive(false);
    return prestige;
}

// A round button under the HUD strip's right end, beside the prestige points it spends.
void buildHudButton(eng::Scene& scene, Prestige& prestige) {
    GameObject* hud = scene.findRoot("HUD");
    // Without the HUD no button is made; both windows are still built, but nothing here opens the
    // first one.
    if (!VELLUM_WIRED(hud, "the HUD root, built by the UI scene")) return;
    auto& b = uib::button(*hud, "PrestigeButton", {628, 106, 80, 80}, "", {0.20f, 0.14f, 0.30f, 0.92f});
    auto& o = b.gameObject();
    uib::image(uib::node(o, "Icon", {12, 6, 56, 56}), eng::Color::white()).setSpritePath("UI/Icon_Prestige");
    uib::labelNode(o, "Caption", {0, 56, 80, 22}, MenuTerms::menu_Prestige(), 15).setOutline({0, 0, 0, 0.9f}, 2);
    b.onClick([&prestige] { prestige.Open(); });
}

}  // namespace

void BuildPrestigeWindows(eng::Scene& scene) {
    PrestigeStat& stat = buildStatWindow(scene);
    Prestige& prestige = buildPrestigeWindow(scene, stat);
    buildHudButton(scene, prestige);
}
