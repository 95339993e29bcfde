/*
 * Builds the ranking window with its fixed set of rows and a loading cover, and a stage button
 * that opens it. The rows start with empty texts, each with its own RankList; Rank sits on the
 * window's root and is handed just the loading cover. The button stands on a separate root because
 * the window is hidden by deactivating its whole root.
 */
#include "game/scenes/rank_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/data/localized_terms.h"
#include "game/progression/rank.h"
#include "game/progression/rank_list.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
using eng::RectF;
namespace colors = uib::colors;

// The button sits with the other stage buttons; the window with the other windows.
using uib::kButtonOrder;
using uib::kWindowOrder;
// The stage's right column, under the prestige button.
constexpr RectF kRankButton{628, 196, 80, 80};

constexpr RectF kWindowRect{40, 170, 640, 880};
constexpr float kRowWidth = 592.0f;
constexpr float kRowHeight = 66.0f;
constexpr float kRowGap = 8.0f;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRowFill;
using uib::colors::kWell;
// The first three places in gold, silver and bronze.
constexpr eng::Color kPlaceColours[] = {{1.0f, 0.82f, 0.30f, 1}, {0.82f, 0.85f, 0.90f, 1}, {0.85f, 0.55f, 0.32f, 1}};

// The index counts from 0 and sets both the position and the colour. Rows repeat every 74, so row
// 9 spans 674 to 740.
void buildRow(GameObject& list, int index) {
    auto& row = uib::node(list, "RankList", {8, 8 + float(index) * (kRowHeight + kRowGap), kRowWidth, kRowHeight});
    uib::image(row, kRowFill);
    // Fourth place and below use the dim text colour; the test also keeps the index within the
    // three entries of the colour table.
    const eng::Color place = index < 3 ? kPlaceColours[index] : colors::kTextDim;
    uib::labelNode(row, "Place", {8, 0, 72, kRowHeight}, "", 34, place).setOutline({0, 0, 0, 0.9f}, 2);  // 0
    uib::labelNode(row, "Name", {96, 0, 300, kRowHeight}, "", 28, colors::kText, eng::HAlign::Left);     // 1
    uib::labelNode(row, "Stage", {380, 0, 196, kRowHeight}, "", 28, kGold, eng::HAlign::Right)           // 2
        .setOutline({0, 0, 0, 0.8f}, 2);
    row.add<RankList>();
}

}  // namespace

Rank& BuildRankWindow(eng::Scene& scene) {
    auto& root = scene.spawn("Rank");
    root.add<eng::RectTransform>().stretch();
    root.add<eng::Canvas>().setSortOrder(kWindowOrder);
    auto& rank = root.add<Rank>();

    // A dark veil that takes the taps meant for what lies behind the window.
    uib::image(uib::fill(root, "Veil"), {0, 0, 0, 0.55f}, true);
    const RectF r = kWindowRect;
    auto& window = uib::panel(root, "Window", r);
    auto& head = uib::titleStrip(window, r.w, 72);
    uib::labelNode(head, "Text", {24, 0, r.w - 110, 72}, TranslateTerm("Menu/menu_Ranking"), 34, kGold,
                   eng::HAlign::Left);
    auto& cross = uib::button(window, "Close", {r.w - 66, 10, 56, 56}, "", kGrey);
    uib::image(uib::node(cross.gameObject(), "Icon", {9, 9, 38, 38}), eng::Color::white()).setSpritePath("UI/Close");
    cross.onClick([&rank] { rank.Close(); });

    // With ten rows this is 8 + 10 * 74 = 748, which leaves 8 under the last row. The well then
    // ends at 96 + 748 = 844 in a window 880 high; an eleventh row would reach 918, past the
    // frame.
    const float listH = 8 + float(Rank::kRankSize) * (kRowHeight + kRowGap);
    auto& well = uib::node(window, "Well", {24, 96, kRowWidth + 16, listH});
    uib::image(well, kWell, true);
    // The rows are the list's only children: each one's place is its position among them.
    auto& list = uib::node(well, "List", {0, 0, kRowWidth + 16, listH});
    for (int i = 0; i < Rank::kRankSize; ++i) buildRow(list, i);

    // A sibling of the list, not a child, so it doesn't count as a row. It is built after the list
    // and has the same size, so it covers the rows.
    auto& process = uib::node(well, "Loading", {0, 0, kRowWidth + 16, listH});
    uib::image(process, {0.03f, 0.04f, 0.06f, 0.72f});
    // Centred in the well: 608 / 2 - 150 = 154 across and 748 / 2 - 40 = 334 down.
    auto& note = uib::node(process, "Note", {(kRowWidth + 16) / 2 - 150, listH / 2 - 40, 300, 80});
    uib::image(note, colors::kPanel);
    uib::labelNode(note, "Text", {0, 0, 300, 80}, TranslateTerm("Menu/menu_Loading"), 30, colors::kText)
        .setOutline({0, 0, 0, 0.9f}, 2);
    process.setActive(false);
    rank.rankProcess = &process;

    auto& buttons = scene.spawn("RankButton");
    buttons.add<eng::RectTransform>().stretch();
    buttons.add<eng::Canvas>().setSortOrder(kButtonOrder);
    auto& b = uib::button(buttons, "Button", kRankButton, "", {0.25f, 0.28f, 0.36f, 0.9f});
    auto& o = b.gameObject();
    uib::image(uib::node(o, "Icon", {12, 6, 56, 56}), eng::Color::white()).setSpritePath("UI/Icon_Ranking");
    // The caption reaches 6 past the button on each side, 92 wide against 80.
    uib::labelNode(o, "Caption", {-6, 56, 92, 22}, TranslateTerm("Menu/menu_Ranking"), 15, colors::kText)
        .setOutline({0, 0, 0, 0.9f}, 2);
    b.onClick([&rank] { rank.Open(); });

    // Takes Rank off along with the window, so the button's callback reaches it through a
    // reference and not by a lookup among active objects.
    root.setActive(false);
    return rank;
}
