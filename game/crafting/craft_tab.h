#pragma once
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

// The three tabs of the craft screen: equipment, consumables, materials. The tab buttons are the
// children 0, 1, 2 of this component's object, each with an image and a button; the open tab's button
// is dark grey and cannot be tapped again. The filter button is shown on the consumables tab only.
class CraftTab final : public eng::Component {
public:
    static constexpr int kTabs = 3;

    eng::GameObject* content = nullptr;  // the craft rows
    eng::GameObject* filter = nullptr;

    void start() override;  // opens tab 0
    // Shows the rows of the tab's item class (tab + 1); any other number shows none and leaves the
    // filter button as it is.
    void Click(int tab);
};
