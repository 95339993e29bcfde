#include "game/scenes/item_panel_window.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/items/item_delete.h"
#include "game/items/item_panel.h"
#include "game/items/item_use.h"
#include "game/items/slot.h"
#include "game/ui/keypad_slider.h"
#include "game/ui/ui_builders.h"

namespace {

using eng::GameObject;
namespace colors = uib::colors;

// Above the menu's windows and below the settings and the messages, so a refusal shows on top.
constexpr int kPanelOrder = 20;
constexpr int kDialogOrder = 22;

// The panel covers the menu's window area exactly: the window the slot was tapped in stays put.
constexpr eng::RectF kPanelRect{8, 700, 704, 452};
constexpr eng::RectF kDialogRect{70, 770, 580, 320};

using uib::colors::kBlue;
using uib::colors::kGold;
using uib::colors::kGrey;
using uib::colors::kRed;

GameObject& rootLayer(eng::Scene& scene, std::string name, int order) {
    auto& o = scene.spawn(std::move(name));
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Canvas>().setSortOrder(order);
    return o;
}

eng::Label& textBlock(GameObject& parent, std::string name, eng::RectF r, float size, eng::Color c) {
    auto& o = uib::node(parent, std::move(name), r);
    auto& l = uib::label(o, "", size, c, eng::HAlign::Left, eng::VAlign::Top);
    l.setRichText(true);
    return l;
}

eng::Button& closeCross(GameObject& parent, eng::RectF r) {
    auto& b = uib::button(parent, "Close", r, "", kGrey);
    uib::image(uib::node(b.gameObject(), "Icon", {8, 8, r.w - 16, r.h - 16}), eng::Color::white())
        .setSpritePath("UI/Close");
    return b;
}

ItemPanel& buildPanel(eng::Scene& scene) {
    auto& root = rootLayer(scene, "ItemPanel", kPanelOrder);
    auto& panel = root.add<ItemPanel>();
    panel.canvas = root.get<eng::Canvas>();
    // The shade takes every tap outside the window, so nothing behind it is changed by accident.
    uib::image(uib::fill(root, "Shade"), colors::kShade, true);

    auto& window = uib::panel(root, "Window", kPanelRect);
    auto& title = uib::titleStrip(window, kPanelRect.w, 64);
    auto& name = uib::labelNode(title, "Name", {24, 0, kPanelRect.w - 110, 64}, "", 32, kGold, eng::HAlign::Left);
    name.setOutline({0, 0, 0, 0.9f}, 2);
    panel.names = &name;
    closeCross(window, {kPanelRect.w - 64, 8, 54, 54}).onClick([&panel] { panel.Close(); });

    // The preview shows the stack only; a tap on it must not reopen the panel as a display slot.
    auto& preview = root.app().instantiate(SlotTemplate(128), window);
    preview.get<eng::RectTransform>()->place({0, 0}, {24, 84}, {128, 128});
    if (auto* b = preview.get<eng::Button>()) b->setInteractable(false);
    panel.slot = preview.get<Slot>();
    panel.slot->slotNum = 0;

    panel.info = &textBlock(window, "Info", {172, 84, kPanelRect.w - 196, 132}, 24, colors::kTextDim);

    // Room for five bonus lines, the most any item has.
    auto& optionBox = uib::node(window, "OptionBox", {24, 222, kPanelRect.w - 48, 146});
    uib::image(optionBox, colors::kPanelInner);
    panel.option = &textBlock(optionBox, "Option", {16, 6, kPanelRect.w - 80, 138}, 22, colors::kText);

    // Equip, use and quick-slot share the left place (an item offers one of them at most); discard
    // is always on the right, unequip alone in the middle.
    const float y = 380, w = 300, h = 60;
    const float left = 24, right = kPanelRect.w - 24 - w, middle = (kPanelRect.w - w) / 2;
    auto& equip = uib::button(window, "Equip", {left, y, w, h}, MenuTerms::menu_Equip());
    equip.onClick([&panel] { panel.Equip(); });
    panel.button_Equip = &equip.gameObject();
    auto& unequip = uib::button(window, "Unequip", {middle, y, w, h}, MenuTerms::menu_Unequip(), kBlue);
    unequip.onClick([&panel] { panel.Unequip(); });
    panel.button_Unequip = &unequip.gameObject();
    auto& use = uib::button(window, "Use", {left, y, w, h}, MenuTerms::menu_Use());
    panel.button_Use = &use.gameObject();
    auto& potion = uib::button(window, "PotionEquip", {left, y, w, h}, MenuTerms::menu_QuickSlot(), kBlue);
    potion.onClick([&panel] { panel.PotionEquip(); });
    panel.button_Potion_Equip = &potion.gameObject();
    auto& discard = uib::button(window, "Delete", {right, y, w, h}, MenuTerms::menu_Delete(), kRed);
    panel.button_Delete = &discard.gameObject();
    return panel;
}

// A use or discard pop-up: a title, the quantity slider with its text field, confirm and close.
// Returns the dialog's root; the caller adds the behaviour and binds the buttons.
struct Dialog {
    GameObject* root = nullptr;
    eng::Button* confirm = nullptr;
    eng::Button* close = nullptr;
    Keypad_Slider* quantity = nullptr;
};

Dialog buildDialog(eng::Scene& scene, std::string name, const std::string& heading, const std::string& confirmText,
                   eng::Color confirmColor, ItemPanel& panel) {
    Dialog d;
    auto& root = rootLayer(scene, std::move(name), kDialogOrder);
    d.root = &root;
    uib::image(uib::fill(root, "Shade"), colors::kShade, true);
    auto& window = uib::panel(root, "Window", kDialogRect);
    auto& title = uib::titleStrip(window, kDialogRect.w, 64);
    uib::labelNode(title, "Text", {0, 0, kDialogRect.w - 6, 64}, heading, 32, kGold);

    auto& quantity = uib::node(window, "Quantity", {40, 100, kDialogRect.w - 80, 80});
    uib::slider(quantity, "Slider", {0, 30, 330, 22}).setWholeNumbers(true);
    auto& field = uib::node(quantity, "Input", {360, 8, kDialogRect.w - 80 - 360, 64});
    uib::image(field, {0.08f, 0.09f, 0.12f, 1}, true);
    auto& input = field.add<eng::InputField>();
    input.setContentType(eng::ContentType::IntegerNumber);
    input.setCharacterLimit(4);
    auto& text = uib::labelNode(field, "Text", {0, 0, kDialogRect.w - 80 - 360, 64}, "", 30);
    input.setTextLabel(&text);
    d.quantity = &quantity.add<Keypad_Slider>();
    // Every opening starts on the whole stack the panel shows.
    d.quantity->heldQuantity = [&panel] { return panel.itemInfo ? panel.itemInfo->quantity : 0; };

    d.confirm = &uib::button(window, "Confirm", {40, 212, 235, 76}, confirmText, confirmColor);
    d.close = &uib::button(window, "Close", {kDialogRect.w - 40 - 235, 212, 235, 76}, MenuTerms::menu_Close(), kGrey);
    return d;
}

}  // namespace

void BuildItemPanelWindows(eng::Scene& scene, SM& sm) {
    ItemPanel& panel = buildPanel(scene);
    sm.itemPanel = &panel;

    Dialog use = buildDialog(scene, "ItemUse", MenuTerms::menu_Use(), MenuTerms::menu_Use(), colors::kButton, panel);
    auto& itemUse = use.root->add<ItemUse>();
    itemUse.keypad = use.quantity;
    use.confirm->onClick([&itemUse] { itemUse.Use(); });
    use.close->onClick([&itemUse] { itemUse.Close(); });
    use.root->setActive(false);
    sm.itemUse = &itemUse;

    Dialog del = buildDialog(scene, "ItemDelete", MenuTerms::menu_Delete(), MenuTerms::menu_Delete(), kRed, panel);
    auto& itemDelete = del.root->add<ItemDelete>();
    itemDelete.keypad = del.quantity;
    del.confirm->onClick([&itemDelete] { itemDelete.Delete(); });
    del.close->onClick([&itemDelete] { itemDelete.Close(); });
    del.root->setActive(false);
    sm.itemDelete = &itemDelete;

    panel.button_Use->get<eng::Button>()->onClick([&itemUse] { itemUse.Open(); });
    panel.button_Delete->get<eng::Button>()->onClick([&itemDelete] { itemDelete.Open(); });
}
