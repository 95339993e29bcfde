#pragma once
#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

class Database;
class Item;

// The inventory window: a grid of slot views bound by index to Item.itemInfo, the slot and stack
// limit labels, and the sort button. Reached as SM.inventory (the slot upgrade adds a view).
//
// The grid holds one view per slot the player has: 15 + Database.slot, made before the first frame
// and grown one by one as levels are bought. While shown, the window rebinds and redraws every view
// each frame, so it needs no notice of drops, uses or crafting.
class Inventory final : public eng::Component {
public:
    static constexpr int baseSlot = 15;
    static constexpr int baseStack = 50;

    eng::Template slot;                  // one slot view
    eng::GameObject* content = nullptr;  // child i holds the view of the i-th entry
    eng::Label* slotText = nullptr;
    eng::Label* stackText = nullptr;

    void awake() override;
    void start() override;   // builds the grid
    void update() override;  // Text, then Refresh, while shown

    void Refresh();
    void Text();
    void SlotAdd();
    // Orders the inventory by id (stable), saves, and rebinds the views at once.
    void Sort();

private:
    void addView();
    void bind(int i);
    FoundAgain<Item> item_;  // Sort() may come before the grid was ever shown
    FoundAgain<Database> db_;
    bool built_ = false;
    eng::CanvasChain shownChain_;
};
