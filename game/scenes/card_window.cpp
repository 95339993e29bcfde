/*
 * Builds the card collection inside the menu's card panel, the layer that shows drawn cards, and
 * the detail panel for a single card. The draw buttons call PurchaseCard, which holds the results
 * layer and its flash; Card gets the grid and a template for its cells; SM gets the detail panel.
 * Some parts are found by child position, so the order in which nodes are created is part of the
 * contract. The results and detail layers start inactive.
 */
#include "game/scenes/card_window.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/effect.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/wiring.h"
#include "game/progression/card.h"
#include "game/progression/card_list.h"
#include "game/progression/card_panel.h"
#include "game/progression/purchase_card.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// Above the menu's windows, below the settings and the messages, so a refusal shows on top.
constexpr int kPanelOrder = 20;
// One above the card panel, so results cover it if both are open.
constexpr int kResultOrder = 21;

constexpr float kContentWidth = 672.0f;
constexpr float kContentHeight = 356.0f;
constexpr float kHeaderHeight = 64.0f;
constexpr float kCellW = 100.0f;
constexpr float kCellH = 142.0f;
constexpr float kGap = 12.0f;
constexpr int kColumns = 6;
constexpr float kStar = 16.0f;
constexpr int kResultCells = 10;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kViolet;
using uib::colors::kWell;
// The bonus text is dark grey on parchment: its colour tags fade the levels not owned.
using uib::colors::kParchment;

// Walks down from the menu root and gives null as soon as one level is missing, so the caller must
// test the result.
GameObject* panelContent(eng::Scene& scene, const char* panel) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    GameObject* p = panels ? panels->findChild(panel) : nullptr;
    return p ? p->findChild("Content") : nullptr;
}

GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

eng::Button& closeCross(GameObject& parent, eng::RectF r) {
    auto& b = uib::button(parent, "Close", r, "", kGrey);
    // The icon is inset by 8 on each side: a cross of 54 gets a picture of 38.
    uib::image(uib::node(b.gameObject(), "Icon", {8, 8, r.w - 16, r.h - 16}), eng::Color::white())
        .setSpritePath("UI/Close");
    return b;
}

// A cell: the frame takes the tap; children 0 the icon, 1 the tier, 2 the empty stars, 3 the stars.
eng::Template cellTemplate() {
    // The lambda runs when a cell is made from the template, after this function has returned, so
    // it captures nothing from here.
    return {"CardList", [](GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kCellW, kCellH});
                uib::image(o, eng::Color::white(), true).setSpritePath("UI/Slot");
                const float iconW = 72.0f, iconH = 96.0f;
                uib::image(uib::node(o, "Icon", {(kCellW - iconW) / 2, 8, iconW, iconH}), {1, 1, 1, 0.3f});
                auto& tier = uib::labelNode(o, "Tier", {6, 4, 48, 28}, "", 20, kGold, eng::HAlign::Left);
                tier.setOutline({0, 0, 0, 0.9f}, 2);
                const float rowW = 5 * kStar + 4 * 2;
                // Five stars of 16 with gaps of 2 make 88, which leaves 6 on either side of a cell
                // 100 wide. The row's top is at 114.
                const eng::RectF row{(kCellW - rowW) / 2, kCellH - kStar - 12, rowW, kStar};
                auto& empty = uib::node(o, "StarsEmpty", row);
                auto& full = uib::node(o, "Stars", row);
                // Added before the loop, which fills its lv array.
                auto& cell = o.add<CardList>();
                // The empty and the full star of each k share one rectangle in rows that coincide.
                // The full row comes later, so its stars cover the empty ones.
                for (int k = 0; k < 5; ++k) {
                    const eng::RectF r{float(k) * (kStar + 2), 0, kStar, kStar};
                    uib::image(uib::node(empty, "Star_" + std::to_string(k), r), {1, 1, 1, 0.45f})
                        .setSpritePath("UI/StarEmpty");
                    auto& star = uib::node(full, "Star_" + std::to_string(k), r);
                    uib::image(star, eng::Color::white()).setSpritePath("UI/Star");
                    // Only the full stars are recorded, so a level can be shown by switching these
                    // while the empty ones stay as the background.
                    cell.lv[std::size_t(k)] = &star;
                }
                o.add<eng::Button>().onClick([&cell] { cell.Click(); });
            }};
}

// A draw button: the batch size on the left, the price with the cash icon on the right.
eng::Button& drawButton(GameObject& parent, std::string name, eng::RectF r, const char* batch, int price,
                        eng::Color c) {
    auto& b = uib::button(parent, std::move(name), r, "", c);
    auto& o = b.gameObject();
    uib::labelNode(o, "Batch", {18, 0, 120, r.h}, batch, 30, colors::kText, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.8f}, 2);
    // In a button 330 wide the batch text ends at 138, the icon runs from 190 to 222 and the price
    // starts at 230. Icon and price are placed from the right edge, so a much narrower button
    // would push them into the batch text.
    uib::image(uib::node(o, "CashIcon", {r.w - 140, (r.h - 32) / 2, 32, 32}), eng::Color::white())
        .setSpritePath("UI/Cash");
    uib::labelNode(o, "Price", {r.w - 100, 0, 84, r.h}, std::to_string(price), 28, kGold, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.8f}, 2);
    return b;
}

void buildCollection(GameObject& content, Card& cards, PurchaseCard& purchase) {
    auto& window = uib::node(content, "Cards", {0, 0, kContentWidth, kContentHeight});
    auto& header = uib::node(window, "Header", {0, 0, kContentWidth, kHeaderHeight});
    // Two buttons and one gap fill the header: (672 - 12) / 2 = 330 each.
    const float w = (kContentWidth - kGap) / 2;
    drawButton(header, "Buy_1", {0, 2, w, kHeaderHeight - 4}, "x1", PurchaseCard::kPrice_1, colors::kButton)
        .onClick([&purchase] { purchase.Buy_1(); });
    drawButton(header, "Buy_10", {w + kGap, 2, w, kHeaderHeight - 4}, "x10", PurchaseCard::kPrice_10, kViolet)
        .onClick([&purchase] { purchase.Buy_10(); });

    // The view is 284 high. Below the padding of 12 it shows one full row of 142 and most of the
    // second; the rest is reached by scrolling.
    auto& view = uib::node(window, "Scroll", {0, kHeaderHeight + 8, kContentWidth, kContentHeight - kHeaderHeight - 8});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    auto& grid = uib::node(view, "Grid", {0, 0, kContentWidth, 0});
    auto& layout = grid.add<eng::GridLayout>();
    layout.setCellSize({kCellW, kCellH});
    layout.setSpacing({kGap, kGap});
    layout.setColumns(kColumns);
    // Six cells and five gaps take 660 of the 672, so the side padding is 6 and the columns stand
    // centred. Changing the cell width or the column count moves this value along.
    layout.setPadding({(kContentWidth - kColumns * kCellW - (kColumns - 1) * kGap) / 2, kGap});
    // The grid is created with height 0. Its height has to come from its rows, or the scroll view
    // would have nothing to scroll.
    layout.setFitHeight(true);
    sv.setContent(grid.get<eng::RectTransform>());
    // No cell is made here: Card receives the parent and the recipe.
    cards.content = &grid;
    cards.cardList = cellTemplate();
}

// The flash over the results: child 0 an empty frame, child 1 the animated burst.
GameObject& buildRandomEffect(GameObject& parent) {
    auto& effect = uib::centred(parent, "RandomEffect", {360, 560}, {512, 512});
    uib::node(effect, "Back", {0, 0, 512, 512});  // the burst's place; the effect animates child 1
    auto& burst = uib::fill(effect, "Burst");
    auto& picture = uib::image(burst, eng::Color::white());
    auto& animator = burst.add<eng::Animator>();
    // The state is registered under Effect::kState, so the name used to play it has to be that
    // same constant.
    eng::AnimationState state{Effect::kState, {}, 12.0f, false};
    for (int f = 0; f < 6; ++f) state.frames.push_back({"Effect/RandomResult_" + std::to_string(f)});
    animator.addState(std::move(state));
    // The animator knows no image; this sink passes each frame's picture on. Both components sit
    // on the burst object, so the captured reference lasts as long as the animator.
    animator.setFrameSink([&picture](const eng::AnimationFrame& f) { picture.setSpritePath(f.picture); });
    effect.add<RandomEffectPopup>();
    effect.setActive(false);
    return effect;
}

void buildResults(eng::Scene& scene, PurchaseCard& purchase) {
    auto& root = rootLayer(scene, "CardResult", kResultOrder);
    // The shade is an image on the layer itself and not a child node, which keeps the window at
    // child 0.
    uib::image(root, colors::kShade, true);
    const eng::RectF r{60, 330, 600, 470};
    // Child 0 of the layer is the window; the window's child 1 (after its inner fill) the cells.
    auto& window = uib::panel(root, "Window", r);
    const float cellW = 96.0f, cellH = 128.0f, gapX = 20.0f, gapY = 16.0f;
    // Five cells of 96 and four gaps of 20 make 560, so the block starts at 20 in a window of 600.
    // It ends at 84 + 272 = 356, above the Close button at 374.
    auto& cells =
        uib::node(window, "Cells", {(r.w - 5 * cellW - 4 * gapX) / 2, 84, 5 * cellW + 4 * gapX, 2 * cellH + gapY});
    for (int i = 0; i < kResultCells; ++i) {
        // Cell 7 is column 2 of row 1, at (232, 144).
        auto& cell = uib::node(cells, "Result_" + std::to_string(i),
                               {float(i % 5) * (cellW + gapX), float(i / 5) * (cellH + gapY), cellW, cellH});
        uib::image(cell, eng::Color::white());
        auto& tier = uib::labelNode(cell, "Tier", {6, 4, 60, 28}, "", 22, kGold, eng::HAlign::Left);
        tier.setRichText(true);
        tier.setOutline({0, 0, 0, 0.9f}, 2);
        // All ten start hidden, so a single draw can show one cell without the other nine.
        cell.setActive(false);
    }
    // Made after the cells on purpose: an earlier title strip would take their place as child 1.
    auto& title = uib::titleStrip(window, r.w, 64);
    uib::labelNode(title, "Text", {0, 0, r.w - 6, 64}, MenuTerms::menu_Card(), 32, kGold);
    auto& close = uib::button(window, "Close", {(r.w - 220) / 2, r.h - 96, 220, 72}, MenuTerms::menu_Ok());
    // root is a reference, so the capture binds to the object itself and stays valid after this
    // function returns.
    close.onClick([&root] { root.setActive(false); });

    purchase.cardResultPanel = &root;
    // Created after the window, so the flash lies over it, and under the same layer, so closing
    // the results hides it too.
    purchase.randomEffect = &buildRandomEffect(root);
    root.setActive(false);
}

CardPanel& buildPanel(eng::Scene& scene) {
    auto& root = rootLayer(scene, "CardPanel", kPanelOrder);
    uib::image(uib::fill(root, "Shade"), colors::kShade, true);
    const eng::RectF r{8, 700, 704, 452};  // the menu's window area: the grid it came from stays put
    auto& window = uib::panel(root, "Window", r);
    auto& title = uib::titleStrip(window, r.w, 64);
    uib::labelNode(title, "Text", {24, 0, r.w - 110, 64}, MenuTerms::menu_Card(), 32, kGold, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.9f}, 2);
    auto& panel = root.add<CardPanel>();
    closeCross(window, {r.w - 64, 8, 54, 54}).onClick([&panel] { panel.Close(); });

    // The card itself on the left, as in the grid.
    auto& art = uib::node(window, "Art", {24, 84, 168, 224});
    uib::image(art, kWell);
    panel.icon = &uib::image(uib::node(art, "Icon", {6, 6, 156, 208}), eng::Color::white());
    // Five levels of one or two bonuses each fit without scrolling.
    const float boxX = 24 + 168 + 16;
    // The box starts at 208 and measures 472 by 344. The text inside it is 436 by 320, which
    // leaves margins of 18 at the sides and 12 above and below.
    auto& box = uib::node(window, "OptionBox", {boxX, 84, r.w - boxX - 24, r.h - 108});
    uib::image(box, kParchment);
    auto& text = uib::node(box, "Option", {18, 12, r.w - boxX - 60, r.h - 132});
    auto& option = uib::label(text, "", 24, eng::Color::white(), eng::HAlign::Left, eng::VAlign::Top);
    option.setRichText(true);
    panel.option = &option;
    root.setActive(false);
    return panel;
}

}  // namespace

void BuildCardWindows(eng::Scene& scene, SM& sm) {
    // The manager links the saved cards at its creation, so Database must already stand.
    auto& manager = scene.spawn("Card");
    // Card and PurchaseCard share one object, apart from the windows, so hiding a window does not
    // deactivate them.
    Card& cards = manager.add<Card>();
    auto& purchase = manager.add<PurchaseCard>();
    GameObject* content = panelContent(scene, "Panel_Card");
    // If the menu has no such panel, only the collection is left out; the results and the detail
    // panel are still built and wired.
    if (VELLUM_WIRED(content, "Menu/Panels/Panel_Card/Content, built by the UI scene's menu"))
        buildCollection(*content, cards, purchase);
    buildResults(scene, purchase);
    // SM keeps a plain pointer to a component of this scene, so it is good only while the scene
    // lives.
    sm.cardPanel = &buildPanel(scene);
}
