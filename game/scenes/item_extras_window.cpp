/*
 * Adds the item features that lie around the inventory window: potion quick-slots and two upgrade
 * dialogs on root layers of their own, and the item book inside the inventory panel.
 * BuildItemExtraWindows builds the layers first, then looks up the inventory's header by name and
 * puts the opening buttons there. Helpers make the nodes; the game components attached to them
 * receive pointers to the labels they use, and button handlers call those components by reference.
 * The dialogs and the book start inactive, and the buttons that open them sit outside them.
 */
#include "game/scenes/item_extras_window.h"

#include <string>
#include <string_view>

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
#include "engine/ui/slider.h"
#include "game/data/localized_terms.h"
#include "game/data/wiring.h"
#include "game/items/inventory_slot.h"
#include "game/items/inventory_stack.h"
#include "game/items/item_book.h"
#include "game/items/item_book_list.h"
#include "game/items/potion.h"
#include "game/items/slot.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// The quick-slots lie over the item panel's shade, so a potion the panel describes can still be
// drunk; the dialogs sit with the panel's own dialogs, under every message.
constexpr int kPotionOrder = 21;
// One above the quick-slots, so an open dialog's shade covers them.
constexpr int kDialogOrder = 22;

constexpr eng::RectF kBookRect{0, 0, 704, 452};  // the whole inventory panel
// Relative to a root layer that stretches over the screen, while kBookRect is relative to the
// inventory panel.
constexpr eng::RectF kDialogRect{110, 760, 500, 330};
constexpr float kQuickSlot = 96.0f;

using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kWell;

// Gives a window its own canvas, so its sort order places it against the other layers whatever the
// order of building.
GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

// Returns the panel itself and not its Content, because the book is added beside Content to cover
// the whole panel.
GameObject* inventoryPanel(eng::Scene& scene) {
    GameObject* menu = scene.findRoot("Menu");
    GameObject* panels = menu ? menu->findChild("Panels") : nullptr;
    return panels ? panels->findChild("Panel_Inventory") : nullptr;
}

// Null when the inventory window has not been built; the names must match those that
// buildInventory gives its nodes.
GameObject* inventoryHeader(GameObject& panel) {
    GameObject* content = panel.findChild("Content");
    GameObject* window = content ? content->findChild("Inventory") : nullptr;
    return window ? window->findChild("Header") : nullptr;
}

eng::Button& closeCross(GameObject& parent, eng::RectF r) {
    auto& b = uib::button(parent, "Close", r, "", kGrey);
    uib::image(uib::node(b.gameObject(), "Icon", {8, 8, r.w - 16, r.h - 16}), eng::Color::white())
        .setSpritePath("UI/Close");
    return b;
}

// The text ends before the corner: in the 704 wide book it runs from 24 to 618, and the cross
// starts at 640.
GameObject& titleBar(GameObject& window, float width, const std::string& text) {
    auto& title = uib::titleStrip(window, width, 64);
    uib::labelNode(title, "Text", {24, 0, width - 110, 64}, text, 32, kGold, eng::HAlign::Left)
        .setOutline({0, 0, 0, 0.9f}, 2);
    return title;
}

// Children by index as the quick-slot reads them: 0 icon, 1 cool-down overlay, 2 count.
void quickSlot(GameObject& layer, const char* type, eng::RectF r, eng::Color rim) {
    auto& o = uib::node(layer, std::string("Potion_") + type, r);
    uib::image(o, eng::Color::white(), true).setSpritePath("UI/Slot");
    const float pad = 12.0f;
    uib::image(uib::node(o, "Icon", {pad, pad, r.w - 2 * pad, r.h - 2 * pad}), {1, 1, 1, 0});
    auto& overlay = uib::image(uib::node(o, "Cool", {0, 0, r.w, r.h}), {0, 0, 0, 0.62f});
    overlay.setFillAmount(0.0f);
    auto& count =
        uib::labelNode(o, "Count", {4, r.h * 0.6f, r.w - 10, r.h * 0.36f}, "", 24, colors::kText, eng::HAlign::Right);
    count.setOutline({0, 0, 0, 0.9f}, 2);
    // Added after the indexed children, so that it takes index 3 and shifts none of them.
    uib::labelNode(o, "Type", {6, 2, 48, 26}, type, 18, rim, eng::HAlign::Left).setOutline({0, 0, 0, 0.9f}, 2);
    auto& potion = o.add<Potion>();
    potion.type = type;
    o.add<eng::Button>().onClick([&potion] { potion.PotionUse(); });
}

void buildQuickSlots(eng::Scene& scene) {
    auto& layer = rootLayer(scene, "PotionSlots", kPotionOrder);
    // Lower left of the stage, under the character and away from the monsters' road.
    const float y = 640.0f - kQuickSlot - 12.0f;
    quickSlot(layer, "HP", {16, y, kQuickSlot, kQuickSlot}, {1.0f, 0.45f, 0.42f, 1});
    // The second slot starts at 16 + 96 + 10 = 122, ten past the first one's right edge.
    quickSlot(layer, "MP", {16 + kQuickSlot + 10, y, kQuickSlot, kQuickSlot}, {0.5f, 0.7f, 1.0f, 1});
}

// One book row: child 0 the slot view, child 1 the progress bar with its label.
eng::Template bookRow(eng::Vec2 cell) {
    // The builder runs after this function has returned, so cell is captured by value; a reference
    // to the argument would dangle.
    return {"ItemBookList", [cell](GameObject& o) {
                o.add<eng::RectTransform>().place({0, 0}, {0, 0}, cell);
                uib::image(o, colors::kPanelInner, true);
                const float slotSize = 84.0f;
                // Must be made before the track, since the row's children are told apart by index.
                // It is centred by hand: in a cell 124.8 wide the view starts at x 20.4.
                auto& view = o.app().instantiate(SlotTemplate(slotSize), o);
                view.get<eng::RectTransform>()->place({0, 0}, {(cell.x - slotSize) / 2, 8}, {slotSize, slotSize});
                // The row takes the tap: the picture's own button is switched off so that a press on it
                // reaches the row instead of opening the item panel.
                if (auto* b = view.get<eng::Button>()) b->setEnabled(false);

                auto& track = uib::node(o, "Progress", {8, slotSize + 16, cell.x - 16, 26});
                uib::image(track, kWell);
                auto& area = uib::node(track, "Fill Area", {0, 0, cell.x - 16, 26});
                auto& fill = area.addChild("Fill");
                auto& fillRect = fill.add<eng::RectTransform>();
                fillRect.stretch();
                uib::image(fill, colors::kEdge);
                auto& text = uib::labelNode(track, "Text", {0, 0, cell.x - 16, 26}, "0/100", 18);
                text.setOutline({0, 0, 0, 0.9f}, 2);
                auto& bar = track.add<eng::Slider>();
                bar.setFillRect(&fillRect);
                bar.setRange(0.0f, float(ItemBookList::kComplete));
                // Display only: an enabled slider would own presses and drags on the bar, so a tap there
                // would not register and a drag would not scroll the book.
                bar.setEnabled(false);

                auto& row = o.add<ItemBookList>();
                o.add<eng::Button>().onClick([&row] { row.Click(); });
            }};
}

// The book covers the inventory panel it is opened from, so switching tabs hides it with the panel.
ItemBook& buildBook(GameObject& inventoryPanel) {
    // ItemBook sits on this outer node, which is the one switched off below, so the window, bonus
    // line and grid are hidden together.
    auto& root = uib::node(inventoryPanel, "ItemBook", kBookRect);
    auto& book = root.add<ItemBook>();
    auto& window = uib::panel(root, "Window", kBookRect);
    titleBar(window, kBookRect.w, MenuTerms::menu_ItemBook());
    closeCross(window, {kBookRect.w - 64, 8, 54, 54}).onClick([&book] { book.Close(); });

    auto& bonus = uib::node(window, "Bonus", {16, 76, kBookRect.w - 32, 44});
    uib::image(bonus, kWell);
    book.totalBonusText =
        &uib::labelNode(bonus, "Text", {16, 0, kBookRect.w - 64, 44}, "", 24, kGold, eng::HAlign::Left);

    // The view starts at y 128 and is 312 high, which leaves 12 of the 452 free under it.
    const float w = kBookRect.w - 32, h = kBookRect.h - 140;
    auto& view = uib::node(window, "Scroll", {16, 128, w, h});
    uib::image(view, kWell, true);
    auto& sv = view.add<eng::ScrollView>();
    auto& grid = uib::node(view, "Grid", {0, 0, w, 0});
    constexpr int kColumns = 5;
    constexpr float kGap = 8.0f;
    // Five columns have six gaps, four between and two at the edges: (672 - 48) / 5 = 124.8 wide.
    const eng::Vec2 cell{(w - (kColumns + 1) * kGap) / kColumns, 138};
    auto& layout = grid.add<eng::GridLayout>();
    layout.setCellSize(cell);
    layout.setSpacing({kGap, kGap});
    layout.setColumns(kColumns);
    layout.setPadding({kGap, kGap});
    layout.setFitHeight(true);
    sv.setContent(grid.get<eng::RectTransform>());
    book.content = &grid;
    book.itemBookList = bookRow(cell);
    root.setActive(false);
    return book;
}

// Pointers into a dialog's nodes, which belong to the scene. The caller uses them to hand the
// labels to its component and wire the buttons, then lets the struct go.
struct UpgradeDialog {
    GameObject* root = nullptr;
    eng::Label* price = nullptr;
    eng::Label* plus = nullptr;
    eng::Button* confirm = nullptr;
    eng::Button* close = nullptr;
};

// Builds the layout both upgrade dialogs share. The button handlers are left unset, as each dialog
// calls a different component.
UpgradeDialog buildUpgrade(eng::Scene& scene, std::string name, const std::string& heading) {
    UpgradeDialog d;
    auto& root = rootLayer(scene, std::move(name), kDialogOrder);
    d.root = &root;
    uib::image(uib::fill(root, "Shade"), colors::kShade, true);
    auto& window = uib::panel(root, "Window", kDialogRect);
    titleBar(window, kDialogRect.w, heading);

    auto& gain = uib::node(window, "Plus", {30, 86, kDialogRect.w - 60, 70});
    uib::image(gain, kWell);
    d.plus = &uib::labelNode(gain, "Text", {0, 0, kDialogRect.w - 60, 70}, "", 44, kGold);
    d.plus->setOutline({0, 0, 0, 0.9f}, 2);

    auto& price = uib::node(window, "Price", {30, 166, kDialogRect.w - 60, 52});
    // The icon spans 150 to 182 and the text starts at 190 in the 440 wide strip, so a longer
    // amount grows to the right and the icon stays put.
    uib::image(uib::node(price, "CashIcon", {(kDialogRect.w - 60) / 2 - 70, 10, 32, 32}), eng::Color::white())
        .setSpritePath("UI/Cash");
    d.price = &uib::labelNode(price, "Text", {(kDialogRect.w - 60) / 2 - 30, 0, 160, 52}, "", 32, colors::kText,
                              eng::HAlign::Left);

    d.confirm = &uib::button(window, "Confirm", {30, 236, 210, 70}, MenuTerms::menu_Ok());
    // Mirrors Confirm: 30 from the right edge gives x 260, which leaves 20 between the buttons.
    d.close = &uib::button(window, "Close", {kDialogRect.w - 30 - 210, 236, 210, 70}, MenuTerms::menu_Close(), kGrey);
    root.setActive(false);
    return d;
}

eng::Button& headerButton(GameObject& header, std::string name, eng::RectF r, std::string_view caption = "") {
    return uib::button(header, std::move(name), r, caption, {0.25f, 0.28f, 0.36f, 1}, 30.0f);
}

}  // namespace

void BuildItemExtraWindows(eng::Scene& scene) {
    buildQuickSlots(scene);

    UpgradeDialog slot = buildUpgrade(scene, "InventorySlot", TranslateTerm("Inventory/slot"));
    // The component goes on the dialog's inactive root, so the "+" button that opens it has to
    // live elsewhere, in the inventory's header.
    auto& slotDialog = slot.root->add<InventorySlot>();
    slotDialog.priceText = slot.price;
    slotDialog.plusText = slot.plus;
    slot.confirm->onClick([&slotDialog] { slotDialog.SlotBuy(); });
    slot.close->onClick([&slotDialog] { slotDialog.Close(); });

    UpgradeDialog stack = buildUpgrade(scene, "InventoryStack", TranslateTerm("Inventory/stack"));
    auto& stackDialog = stack.root->add<InventoryStack>();
    stackDialog.priceText = stack.price;
    stackDialog.plusText = stack.plus;
    stack.confirm->onClick([&stackDialog] { stackDialog.StackBuy(); });
    stack.close->onClick([&stackDialog] { stackDialog.Close(); });

    GameObject* panel = inventoryPanel(scene);
    GameObject* header = panel ? inventoryHeader(*panel) : nullptr;
    // Without the header the quick-slots and dialogs stay, but the book and all three opening
    // buttons are left out. A header that was found also proves that panel is not null, which
    // buildBook relies on.
    if (!VELLUM_WIRED(header, "the inventory window's Header, built by BuildInventoryWindows")) return;
    ItemBook& book = buildBook(*panel);
    // Each "+" sits just after the limit it raises.
    headerButton(*header, "SlotUpgrade", {206, 8, 40, 36}, "+").onClick([&slotDialog] { slotDialog.Open(); });
    headerButton(*header, "StackUpgrade", {400, 8, 40, 36}, "+").onClick([&stackDialog] { stackDialog.Open(); });
    // Ends at x 542, 6 before the filter button that buildInventory puts at 548.
    auto& open = headerButton(*header, "ItemBookButton", {486, 4, 56, 44});
    uib::image(uib::node(open.gameObject(), "Icon", {8, 4, 40, 36}), eng::Color::white())
        .setSpritePath("UI/Icon_ItemBook");
    open.onClick([&book] { book.Open(); });
}
