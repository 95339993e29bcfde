#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/data/singleton.h"
#include "game/data/records.h"

namespace eng {
class Canvas;
class GameObject;
class Label;
}  // namespace eng
class Database;
class Item;
class SM;
class Slot;

// The pop-up that describes one item stack and offers what can be done with it. There is one, held by
// SM.itemPanel; any slot view opens it: Slot::Click sets `itemInfo` and `slotNum`, then calls Open.
//
// Shown and hidden by its canvas only: the component keeps updating while hidden, so the redraw and
// the "stack gone" check go on in the background for the last stack until another slot is tapped.
// Every pointer below is wired by the scene; a null one is skipped.
class ItemPanel final : public eng::Component {
public:
    std::shared_ptr<ItemInfo> itemInfo;  // the very record of the slot that opened the panel
    int slotNum = 0;                     // 1 inventory, 2 equipment, anything else display-only
    Slot* slot = nullptr;                // the preview
    eng::Label* names = nullptr;
    eng::Label* info = nullptr;
    eng::Label* option = nullptr;
    eng::GameObject* button_Equip = nullptr;
    eng::GameObject* button_Unequip = nullptr;
    eng::GameObject* button_Use = nullptr;
    eng::GameObject* button_Delete = nullptr;
    eng::GameObject* button_Potion_Equip = nullptr;
    eng::Canvas* canvas = nullptr;  // found on the panel's object at creation when not wired

    void awake() override;
    void update() override;

    void Open();
    void Close();
    bool isOpen() const;

    // The button actions. Each hides the panel first, so a failure message shows over the window
    // the player came from, not over a panel that describes a stale stack.
    void Equip();
    void Unequip();
    void PotionEquip();

    // The per-frame redraw, in this order.
    void SlotRefresh();
    void ButtonRefresh();
    void Text();

    // The bonus lines of a row, as the option label shows them (kept separate for the book and tests).
    static std::string OptionText(const ItemTable& row);
    // Kind, tier, purpose and the first drop stage of a row.
    static std::string InfoText(const ItemTable& row);

private:
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    FoundAgain<SM> sm_;
};
