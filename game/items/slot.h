#pragma once
#include <memory>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

class Item;
class SM;

namespace eng {
class CanvasChain;
class GameObject;
}  // namespace eng

// The view of one item stack that every item list uses. Its object has at least four children,
// used by index: 0 the icon image, 1 the quantity label, 2 a further label that every refresh
// clears, 3 a placeholder image that only the equipment window shows. A button on the object
// calls Click.
//
// The view keeps no state beyond the bound record: lists rebind and Refresh every frame, which is
// what keeps it current after drops, uses and crafting.
class Slot final : public eng::Component {
public:
    static constexpr int kInventory = 1;
    static constexpr int kEquipment = 2;

    int slotNum = 0;                     // 1 inventory, 2 equipment, anything else display-only
    std::shared_ptr<ItemInfo> itemInfo;  // shared with its list, never copied

    void awake() override;
    void Refresh();
    // Opens the item panel (SM.itemPanel) on this view's stack; an empty view or id 0 does nothing.
    void Click();

private:
    // A list refreshes its views also while its window has never been shown.
    FoundAgain<SM> sm_;
    FoundAgain<Item> item_;
};

// The ready-made slot view of the given square size: a dark cell with the four children above,
// its button bound to Click.
eng::Template SlotTemplate(float size);

// True while the object and every canvas above it are shown. Menu windows are hidden by their
// canvas and keep updating, so their per-frame redraw asks this first.
bool ShownOnScreen(const eng::GameObject& o);
// The same, for a view that asks every frame: `chain` remembers the canvases above it.
bool ShownOnScreen(const eng::GameObject& o, eng::CanvasChain& chain);
