#pragma once
#include <array>

#include "engine/core/component.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
}
class Dungeon;

// The tab strip of the dungeon window: tab i shows only the dungeons that pay tabItem[i]. The tab
// buttons are the children of this component's object, in tab order, each with an image and a
// button; the open tab's button is dark grey and cannot be tapped again.
class DungeonTab final : public eng::Component {
public:
    static constexpr std::array<int, 5> tabItem = {3000003, 3000004, 3000005, 3000006, 3000007};

    eng::GameObject* content = nullptr;  // the dungeon rows, the same parent as Dungeon.content

    void awake() override;
    void start() override;  // opens tab 0
    // Shows the rows of the tab's reward item and hides every other. An index without a tab is a
    // wiring mistake: it is reported once and changes nothing.
    void Click(int tab);

private:
    FoundAgain<Dungeon> dungeon_;  // the window may be made after the strip woke
};
