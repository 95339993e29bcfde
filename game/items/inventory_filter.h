#pragma once
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

// The small panel that narrows the inventory grid to one group of stat items (ids 2000000 + 100c
// to 2000000 + 100c + 99). Sits on the panel's own object: Open and Close show and hide it.
// The visibility it gives the grid's children lasts until the next Click or Close; the grid keeps
// rebinding hidden children by index meanwhile.
class InventoryFilter final : public eng::Component {
public:
    eng::GameObject* content = nullptr;  // the inventory grid

    // The group a button index selects, or -1 for the indexes that select none.
    static int GroupOf(int index);
    // The group of an item id: (id - 2000000) / 100, truncated toward zero.
    static int GroupOfItem(int id);

    void Open();
    void Close();  // hides the panel and shows every child of the grid again
    void Click(int index);
};
