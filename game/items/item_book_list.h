#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "game/data/records.h"

class Database;
class Item;
class SM;
class Slot;

// One row of the item book: a display slot of the item and its progress towards 100 registered
// units. A tap gives up as many owned units as still fit; there is no quantity choice.
//
// Object tree: a slot view among the children, and child 1 a progress slider (0 to 100) with a label
// among its own children. The row's button calls Click.
class ItemBookList final : public eng::Component {
public:
    static constexpr int kComplete = 100;

    const ItemTable* db = nullptr;  // the row's item, set by the book before the first frame

    void awake() override;
    void start() override;   // binds a display record (quantity 0) that never enters the inventory
    void update() override;  // Refresh, while on screen

    void Click();
    void Refresh();

    // Registered units of the item of `db`, 0 when unregistered.
    int count() const;

private:
    Slot* slot_ = nullptr;
    std::shared_ptr<ItemInfo> display_;
    eng::Handle<Database> data_;
    eng::Handle<Item> item_;
    eng::CanvasChain shownChain_;
    eng::Handle<SM> sm_;
};
