/*
 * Builds the craft interface from plain nodes in two parts: a screen inside the bottom menu's
 * panel, and a separate root layer that shows one recipe with its materials and a number pad. The
 * layer comes first because the screen is handed its canvas. The screen, its tabs and its filter
 * all receive the same rows node, so they act on one shared list. Row and line layouts are kept as
 * templates, and their texts start empty for the components to fill. Button callbacks hold plain
 * pointers or references to components, so those components must live as long as the buttons.
 */
#include "game/scenes/craft_window.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_filter.h"
#include "game/crafting/craft_list.h"
#include "game/crafting/craft_recipe.h"
#include "game/crafting/craft_recipe_list.h"
#include "game/crafting/craft_tab.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/wiring.h"
#include "game/items/inventory_filter.h"
#include "game/items/slot.h"
#include "game/ui/keypad.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// Tabs of 56 and a gap of 8 leave 292 of the 356 for the list: two rows with padding and spacing
// take 240, and the third shows only its upper part until the list is scrolled.
constexpr float kContentWidth = 672.0f;
constexpr float kContentHeight = 356.0f;
constexpr float kTabHeight = 56.0f;
constexpr float kRowHeight = 112.0f;
constexpr float kRowWidth = kContentWidth - 16;  // inside the list's padding
constexpr float kRowSlot = 88.0f;
constexpr float kLineHeight = 64.0f;
constexpr float kLineSlot = 56.0f;

// Above the potion quick-slots it covers on the stage, below the messages, so a refusal shows on top.
constexpr int kRecipeOrder = 23;
// Over the stage band, not the menu: the rows stay in view, and a second tap on the open row closes it.
constexpr eng::RectF kRecipeRect{8, 100, 704, 540};

using uib::colors::kGold;
using uib::colors::kWell;
// The row and line texts are drawn dark grey and red, so they sit on a light card.
constexpr eng::Color kCard{0.90f, 0.87f, 0.80f, 1};
constexpr eng::Color kInk{0.16f, 0.15f, 0.13f, 1};
constexpr eng::Color kSoftInk{0.33f, 0.31f, 0.27f, 1};
using uib::colors::kGrey;

// Walks the menu tree by name and gives null as soon as one step is not found, so the caller has
// one result to test. Renaming a node on this path breaks the lookup without a compile error.
GameObject* panelContent(eng::Scene& scene, const char* panel) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    GameObject* p = panels ? panels->findChild(panel) : nullptr;
    return p ? p->findChild("Content") : nullptr;
}

// A slot view that only shows: its own button is switched off, so a tap falls through to the row
// or line around it instead of opening the item panel on an empty stack.
void displaySlot(GameObject& parent, float size, eng::Vec2 at) {
    auto& o = parent.addChild("Slot");
    SlotTemplate(size).build(o);
    // Placed after the build, because the transform comes from the slot template and this
    // overrides the position it was given there.
    o.get<eng::RectTransform>()->place({0, 0}, at, {size, size});
    if (auto* b = o.get<eng::Button>()) b->setEnabled(false);
}

// Makes an empty text; the label is returned so that a caller can chain further styling, such as
// an outline.
eng::Label& textNode(GameObject& parent, std::string name, eng::RectF r, float size, eng::Color c,
                     eng::HAlign h = eng::HAlign::Left, eng::VAlign v = eng::VAlign::Middle) {
    auto& o = uib::node(parent, std::move(name), r);
    return uib::label(o, "", size, c, h, v);
}

// Children: 0 the slot, 1 the name, 2 the option text, 3 the can-craft state.
eng::Template rowTemplate() {
    return {"CraftList", [](GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kRowWidth, kRowHeight});
                uib::image(o, kCard, true);
                // The child numbers above follow from the order of these calls, so a new node
                // belongs after the last one. The slot's top margin is (112 - 88) / 2 = 12, the
                // same as its left margin.
                displaySlot(o, kRowSlot, {12, (kRowHeight - kRowSlot) / 2});
                textNode(o, "Name", {114, 8, 360, 36}, 26, kInk);
                textNode(o, "Option", {114, 44, 360, 62}, 19, kSoftInk, eng::HAlign::Left, eng::VAlign::Top);
                textNode(o, "State", {kRowWidth - 200, 0, 184, kRowHeight}, 21, kSoftInk, eng::HAlign::Right);
                // This body runs once for each row built, so the callback holds that row's own
                // component and a tap reaches the right one.
                auto* self = &o.add<CraftList>();
                o.add<eng::Button>().onClick([self] { self->Click(); });
            }};
}

// Children: 0 the slot, 1 the name, 2 owned / needed.
eng::Template lineTemplate() {
    return {"CraftRecipeList", [](GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, {kContentWidth, kLineHeight});
                uib::image(o, kCard, true);
                // Must stay the first child, as in the row template; the margin above and below it
                // is (64 - 56) / 2 = 4.
                displaySlot(o, kLineSlot, {8, (kLineHeight - kLineSlot) / 2});
                textNode(o, "Name", {80, 0, 380, kLineHeight}, 24, kInk);
                textNode(o, "Count", {460, 0, 196, kLineHeight}, 26, kSoftInk, eng::HAlign::Right);
                auto* self = &o.add<CraftRecipeList>();
                o.add<eng::Button>().onClick([self] { self->Click(); });
            }};
}

// A button with no caption and a picture inset by 6 on each side: an 84 by 84 button shows a 72 by
// 72 picture. The icon is a child, so the button's own colour stays visible as a frame.
eng::Button& iconButton(GameObject& parent, std::string name, eng::RectF r, const std::string& picture,
                        eng::Color c = {0.25f, 0.28f, 0.36f, 1}) {
    auto& b = uib::button(parent, std::move(name), r, "", c);
    const float pad = 6.0f;
    uib::image(uib::node(b.gameObject(), "Icon", {pad, pad, r.w - 2 * pad, r.h - 2 * pad}), eng::Color::white())
        .setSpritePath(picture);
    return b;
}

// The strip is 440 wide and its five parts stand 6 apart: Min ends at 80, Minus runs from 86 to
// 150, the field from 156 to 284, Plus from 290 to 354 and Max from 360 to 440. Widening one part
// means moving those after it.
Keypad& buildKeypad(GameObject& window, float y) {
    auto& pad = uib::node(window, "Keypad", {16, y, 440, 72});
    auto& field = uib::node(pad, "Input", {156, 0, 128, 72});
    uib::image(field, kWell, true);
    auto& input = field.add<eng::InputField>();
    input.setContentType(eng::ContentType::IntegerNumber);
    input.setCharacterLimit(4);
    input.setTextLabel(&uib::labelNode(field, "Text", {0, 0, 128, 72}, "1", 32));
    input.setText("1");
    // The text field exists before the keypad, which looks it up as it wakes.
    auto& keypad = pad.add<Keypad>();
    keypad.limit = 100;
    struct Key {
        const char* name;
        std::string caption;
        float x, w;
        void (Keypad::*action)();
    };
    const Key keys[] = {{"Min", MenuTerms::menu_Min(), 0, 80, &Keypad::Min},
                        {"Minus", "-", 86, 64, &Keypad::Minus},
                        {"Plus", "+", 290, 64, &Keypad::Plus},
                        {"Max", MenuTerms::menu_Max(), 360, 80, &Keypad::Max}};
    for (const Key& k : keys) {
        auto& b = uib::button(pad, k.name, {k.x, 0, k.w, 72}, k.caption, kGrey, 28);
        // The action is copied into the callback because the key table is gone once this function
        // returns; the keypad is a component and is captured by reference.
        b.onClick([&keypad, action = k.action] { (keypad.*action)(); });
    }
    return keypad;
}

CraftRecipe& buildRecipePanel(eng::Scene& scene) {
    auto& root = scene.spawn("CraftRecipe");
    root.add<eng::RectTransform>().stretch();
    auto& canvas = root.add<eng::Canvas>();
    canvas.setSortOrder(kRecipeOrder);
    auto& panel = root.add<CraftRecipe>();

    auto& window = uib::panel(root, "Window", kRecipeRect);
    const float inner = kRecipeRect.w - 32;

    auto& main = uib::node(window, "RecipeMain", {16, 16, inner, 136});
    uib::image(main, colors::kPanelInner);
    displaySlot(main, 112, {12, 12});
    textNode(main, "Name", {140, 14, inner - 156, 56}, 34, kGold).setOutline({0, 0, 0, 0.9f}, 2);
    textNode(main, "Held", {140, 76, inner - 156, 44}, 26, colors::kTextDim);
    panel.recipeMain = &main;

    // Holds four material lines: 4 * 64 + 3 * 6 = 274, so it ends at 438, just above the controls
    // at 452. A fifth line would reach 508 and overlap the keypad and the make button.
    auto& list = uib::node(window, "Materials", {16, 164, inner, 4 * kLineHeight + 3 * 6});
    auto& layout = list.add<eng::GridLayout>();
    layout.setCellSize({inner, kLineHeight});
    layout.setSpacing({0, 6});
    layout.setColumns(1);
    panel.content = &list;
    panel.recipeList = lineTemplate();

    const float bottom = kRecipeRect.h - 16 - 72;
    panel.keypad = &buildKeypad(window, bottom);
    // Right-aligned with the blocks above: it runs from 488 to 688, which leaves 32 after the
    // keypad's end at 456.
    auto& make = uib::button(window, "Make", {inner + 16 - 200, bottom, 200, 72}, MenuTerms::menu_Craft());
    make.onClick([&panel] { panel.Make(); });

    // Hidden through the canvas only; the object itself stays active, unlike the filter panel,
    // which is deactivated.
    canvas.setEnabled(false);
    return panel;
}

// One button per stat group, showing the group's first item, in the stats' order on screen.
CraftFilter& buildFilter(GameObject& window, GameObject& rows) {
    // Covers exactly the rectangle of the scrolling list, so the open filter hides the rows but
    // leaves the tabs in reach.
    auto& panel = uib::panel(window, "Filter", {0, kTabHeight + 8, kContentWidth, kContentHeight - kTabHeight - 8});
    auto& filter = panel.add<CraftFilter>();
    filter.content = &rows;
    const int order[] = {4, 0, 1, 2, 6, 5, 8, 9, 7, 10, 15};
    const float size = 84.0f, gap = 14.0f;
    // Six buttons to a row, 98 apart. For k = 7 the column is 1 and the row is 1, which gives x =
    // 122 and y = 118. The second row ends at 202 and the close button starts at 204, so there is
    // room for a twelfth entry but not for a third row.
    for (int k = 0; k < int(std::size(order)); ++k) {
        const int value = order[k];
        const int group = InventoryFilter::GroupOf(value);
        const float x = 24.0f + float(k % 6) * (size + gap);
        const float y = 20.0f + float(k / 6) * (size + gap);
        // Only the picture uses the group: group 3 would show Item/2000300. The node's name and
        // the number passed to the click are the stat value from the table.
        auto& b = iconButton(panel, "Group_" + std::to_string(value), {x, y, size, size},
                             "Item/" + std::to_string(2000000 + 100 * group));
        b.onClickInt([&filter](int v) { filter.Click(v); }, value);
    }
    auto& all = uib::button(panel, "Close", {kContentWidth - 224, kContentHeight - kTabHeight - 8 - 88, 200, 68},
                            MenuTerms::menu_Close());
    all.onClick([&filter] { filter.Close(); });
    // Starts inactive, so the button that opens it has to sit outside this panel.
    panel.setActive(false);
    return filter;
}

Craft& buildScreen(GameObject& content, CraftRecipe& panel) {
    auto& window = uib::node(content, "Craft", {0, 0, kContentWidth, kContentHeight});

    auto& view = uib::node(window, "Scroll", {0, kTabHeight + 8, kContentWidth, kContentHeight - kTabHeight - 8});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    // Made with height 0: the grid grows it to fit its rows, and the scroll view takes it as its
    // content.
    auto& rows = uib::node(view, "Rows", {0, 0, kContentWidth, 0});
    auto& layout = rows.add<eng::GridLayout>();
    layout.setCellSize({kRowWidth, kRowHeight});
    layout.setSpacing({0, 8});
    layout.setColumns(1);
    layout.setPadding({8, 8});
    layout.setFitHeight(true);
    sv.setContent(rows.get<eng::RectTransform>());

    // The template, the parent node and the recipe canvas are all set before CreateRows runs, so
    // the rows can be built at that point.
    auto& craft = window.add<Craft>();
    craft.craftList = rowTemplate();
    craft.content = &rows;
    craft.recipe = panel.canvas();
    craft.CreateRows();

    // The bar's children are exactly its three tab buttons: the tab component paints all of them.
    auto& bar = uib::node(window, "Tabs", {0, 0, 3 * 120 + 2 * 8, kTabHeight});
    // One picture per tab, read by index up to CraftTab::kTabs. Changing that count also means
    // changing this table and the bar's width, 3 * 120 + 2 * 8 = 376.
    const char* pictures[] = {"Item/1000000", "Item/2010000", "Item/3000000"};
    const float w = 120.0f;
    CraftTab* tabs = nullptr;
    // Kept for a second pass: the click handlers need the tab component, which is added only after
    // its buttons exist.
    std::vector<GameObject*> buttons;
    for (int i = 0; i < CraftTab::kTabs; ++i) {
        auto& b = uib::node(bar, "Tab_" + std::to_string(i), {float(i) * (w + 8), 0, w, kTabHeight});
        uib::image(b, eng::Color::white(), true);
        uib::image(uib::node(b, "Plate", {0, 0, w, kTabHeight}), {0.16f, 0.19f, 0.27f, 0.7f});
        uib::image(uib::node(b, "Icon", {w / 2 - 22, 6, 44, 44}), eng::Color::white()).setSpritePath(pictures[i]);
        buttons.push_back(&b);
    }
    tabs = &bar.add<CraftTab>();
    tabs->content = &rows;
    for (int i = 0; i < CraftTab::kTabs; ++i)
        buttons[std::size_t(i)]->add<eng::Button>().onClickInt([tabs](int t) { tabs->Click(t); }, i);

    CraftFilter& filter = buildFilter(window, rows);
    auto& filterButton = iconButton(window, "FilterButton", {kContentWidth - 64, 0, 64, kTabHeight}, "Item/2000100");
    filterButton.onClick([&filter] { filter.Open(); });
    // The tabs receive the object of the opening button, not the filter panel itself.
    tabs->filter = &filterButton.gameObject();
    return craft;
}

}  // namespace

// The recipe layer is built even when the menu's content node is not found; in that case no screen
// is made and sm.craft keeps the value it had.
void BuildCraftWindows(eng::Scene& scene, SM& sm) {
    CraftRecipe& panel = buildRecipePanel(scene);
    GameObject* content = panelContent(scene, "Panel_Craft");
    if (VELLUM_WIRED(content, "Menu/Panels/Panel_Craft/Content, built by the UI scene's menu"))
        sm.craft = &buildScreen(*content, panel);
}
