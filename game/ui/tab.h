#pragma once
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

// One tab bar: tab button i opens panel i, and exactly one panel is open once a tab was chosen.
// A panel that carries its own Canvas is switched by its canvas (its components keep running while
// closed); any other by its object's active flag. Every time the bar is shown it closes everything and
// opens its first tab whose button is active.
class Tab final : public eng::Component {
public:
    static constexpr int kSelected[4] = {68, 68, 68, 255};

    // Each button carries an eng::Image whose colour marks the selected tab.
    std::vector<eng::GameObject*> tab;
    std::vector<eng::GameObject*> tabPanel;  // parallel to `tab`

    void onEnable() override;

    // Bound to tab button i. Nothing happens when panel i is already open.
    void TabClick(int i);
    void First();

    // The index of the open panel, or -1.
    int openIndex() const;

private:
    void CloseAll();
    // Tabs usable by both arrays; a length mismatch is reported once.
    std::size_t usableCount() const;
    static bool isOpen(const eng::GameObject& panel);
    static void setOpen(eng::GameObject& panel, bool open);
};
