/*
 * Builds the contents of two menu panels from code: a scrolling item grid with limit labels, sort
 * and filter, and a page of equipment slots. Each builder lays out its nodes, fills in the
 * pointers and templates its component works with, and returns that component for SM. The menu
 * tree must exist first, because the panels are found by name. Button handlers hold references to
 * components in the same window, so they depend on those components staying in place.
 */
#include "game/scenes/inventory_window.h"

#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/wiring.h"
#include "game/items/inventory.h"
#include "game/items/inventory_filter.h"
#include "game/items/item_equipment.h"
#include "game/items/slot.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// Both windows are laid out to this fixed size; the grid, filter and slot sums below all start
// from it.
constexpr float kContentWidth = 672.0f;
constexpr float kContentHeight = 356.0f;
constexpr float kHeaderHeight = 52.0f;
constexpr float kCell = 88.0f;
constexpr float kGap = 8.0f;
constexpr int kColumns = 7;
using uib::colors::kGold;
using uib::colors::kWell;

// A missing link gives null, which the caller tests before it builds anything.
GameObject* panelContent(eng::Scene& scene, const char* panel) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    GameObject* p = panels ? panels->findChild(panel) : nullptr;
    return p ? p->findChild("Content") : nullptr;
}

// A small square button that carries a picture instead of a caption, so it reads in every language.
eng::Button& iconButton(GameObject& parent, std::string name, eng::RectF r, const char* picture) {
    // The picture is inset by 8 on every side, so a 56 by 44 button carries a 40 by 28 icon.
    auto& b = uib::button(parent, std::move(name), r, "", {0.25f, 0.28f, 0.36f, 1});
    const float pad = 8.0f;
    auto& icon = uib::node(b.gameObject(), "Icon", {pad, pad, r.w - 2 * pad, r.h - 2 * pad});
    uib::image(icon, eng::Color::white()).setSpritePath(picture);
    return b;
}

// The filter panel floats over the grid; one button per stat group, showing the group's first item.
InventoryFilter& buildFilter(GameObject& window, GameObject& grid) {
    auto& panel = uib::panel(window, "Filter", {0, 0, kContentWidth, kContentHeight});
    auto& filter = panel.add<InventoryFilter>();
    filter.content = &grid;
    // The button indexes that select groups 1 to 11, so the buttons follow the stat list's order.
    const int order[] = {4, 0, 1, 2, 6, 5, 8, 9, 7, 10, 15};
    const float size = 84.0f, gap = 14.0f;
    for (int k = 0; k < int(std::size(order)); ++k) {
        const int index = order[k];
        // The click passes the button index; the group is worked out only to pick the picture, so
        // group 3 shows Item/2000300.
        const int group = InventoryFilter::GroupOf(index);
        // Six to a row, 98 apart: k = 7 lands at x 122, y 122. The eleven buttons fill two rows
        // that end at y 206, above the Close button at 264.
        const float x = 24.0f + float(k % 6) * (size + gap);
        const float y = 24.0f + float(k / 6) * (size + gap);
        const std::string picture = "Item/" + std::to_string(2000000 + 100 * group);
        auto& b = iconButton(panel, "Group_" + std::to_string(index), {x, y, size, size}, picture.c_str());
        b.onClickInt([&filter](int i) { filter.Click(i); }, index);
    }
    auto& all =
        uib::button(panel, "Close", {kContentWidth - 224, kContentHeight - 92, 200, 68}, MenuTerms::menu_Close());
    all.onClick([&filter] { filter.Close(); });
    // Starts hidden; the header's filter button calls Open.
    panel.setActive(false);
    return filter;
}

Inventory& buildInventory(GameObject& content) {
    auto& window = uib::node(content, "Inventory", {0, 0, kContentWidth, kContentHeight});
    auto& inventory = window.add<Inventory>();

    auto& header = uib::node(window, "Header", {0, 0, kContentWidth, kHeaderHeight});
    uib::image(header, kWell);
    // Each text ends before the "+" that follows it (item_extras_window.cpp: at 206 and 400), so a
    // longer one (Korean) shrinks instead of running under the button.
    inventory.slotText =
        &uib::labelNode(header, "SlotText", {16, 0, 186, kHeaderHeight}, "", 26, colors::kText, eng::HAlign::Left);
    inventory.stackText =
        &uib::labelNode(header, "StackText", {250, 0, 146, kHeaderHeight}, "", 26, kGold, eng::HAlign::Left);

    auto& view = uib::node(window, "Scroll", {0, kHeaderHeight + 8, kContentWidth, kContentHeight - kHeaderHeight - 8});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    // The grid starts with no height; setFitHeight below lets it grow with its rows, and the
    // scroll view moves it.
    auto& grid = uib::node(view, "Grid", {0, 0, kContentWidth, 0});
    auto& layout = grid.add<eng::GridLayout>();
    layout.setCellSize({kCell, kCell});
    layout.setSpacing({kGap, kGap});
    layout.setColumns(kColumns);
    // Centres the columns: 672 less 7 cells of 88 and 6 gaps of 8 leaves 8, so 4 on each side.
    layout.setPadding({(kContentWidth - kColumns * kCell - (kColumns - 1) * kGap) / 2, kGap});
    layout.setFitHeight(true);
    sv.setContent(grid.get<eng::RectTransform>());
    inventory.content = &grid;
    // Sized by the same constant as the grid cell, so a change to kCell reaches both.
    inventory.slot = SlotTemplate(kCell);

    // Built after the grid, whose pointer it keeps, and before the header button that refers to
    // it.
    auto& filter = buildFilter(window, grid);
    auto& filterButton = iconButton(header, "FilterButton", {kContentWidth - 124, 4, 56, 44}, "Item/2000100");
    filterButton.onClick([&filter] { filter.Open(); });
    auto& sort = iconButton(header, "SortButton", {kContentWidth - 62, 4, 56, 44}, "UI/Arrow");
    sort.onClick([&inventory] { inventory.Sort(); });
    return inventory;
}

ItemEquipment& buildEquipment(GameObject& content) {
    auto& window = uib::node(content, "Equipment", {0, 0, kContentWidth, kContentHeight});
    auto& equipment = window.add<ItemEquipment>();
    auto& slots = uib::node(window, "Slots", {0, 0, kContentWidth, kContentHeight});
    const float w = 124.0f, h = 170.0f, slotSize = 104.0f;
    // Five holders of 124 take 620 of 672, so the four gaps are 13 each and the row ends flush
    // with the edge.
    const float gapX = (kContentWidth - 5 * w) / 4;
    const eng::Template slot = SlotTemplate(slotSize);
    for (int i = 0; i < ItemEquipment::kKinds; ++i) {
        const int kind = ItemEquipment::kFirstKind + i;
        auto& holder =
            uib::node(slots, "Kind_" + std::to_string(kind), {float(i % 5) * (w + gapX), float(i / 5) * (h + 8), w, h});
        uib::image(holder, kWell);
        auto& view = slots.app().instantiate(slot, holder);
        view.get<eng::RectTransform>()->place({0, 0}, {(w - slotSize) / 2, 10}, {slotSize, slotSize});
        view.get<Slot>()->slotNum = Slot::kEquipment;
        uib::labelNode(holder, "Kind", {0, slotSize + 18, w, 36},
                       TranslateTerm("ItemInfo/type_" + std::to_string(kind)), 22, colors::kTextDim);
        // The picture and the array entry go by position from 0, while the node name and the term
        // go by kind, which starts at kFirstKind.
        equipment.baseImage[std::size_t(i)] = "UI/EquipSlot_" + std::to_string(i);
    }
    equipment.content = &slots;
    return equipment;
}

}  // namespace

// The two panels are independent: a missing one leaves its SM pointer as it was, and the other is
// still built.
void BuildInventoryWindows(eng::Scene& scene, SM& sm) {
    GameObject* inventory = panelContent(scene, "Panel_Inventory");
    if (VELLUM_WIRED(inventory, "Menu/Panels/Panel_Inventory/Content, built by the UI scene's menu"))
        sm.inventory = &buildInventory(*inventory);
    GameObject* equipment = panelContent(scene, "Panel_Equipment");
    if (VELLUM_WIRED(equipment, "Menu/Panels/Panel_Equipment/Content, built by the UI scene's menu"))
        sm.itemEquipment = &buildEquipment(*equipment);
}
