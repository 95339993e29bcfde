#pragma once
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

// The panel that narrows the consumables tab of the craft screen to one group of stat items. It sits
// on the panel's own object: Open and Close show and hide it. The rows it shows stay so until the
// next tab, filter or Close.
class CraftFilter final : public eng::Component {
public:
    eng::GameObject* content = nullptr;  // the craft rows

    void Open();
    // Hides the panel and shows the stat items (2000000 to 2009999) only; potions and the other
    // consumables stay hidden until a tab is chosen again.
    void Close();
    // Hides the panel and shows the rows of the group the button value selects (the inventory
    // filter's table); a value without a group hides every row.
    void Click(int value);

private:
    template <class Shown>
    void showRows(Shown shown);
};
