/*
 * Switches the craft screen between item classes by activating and deactivating the existing rows
 * instead of rebuilding them, then recolours the tab buttons to match.
 */
#include "game/crafting/craft_tab.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/crafting/craft.h"
#include "game/crafting/craft_list.h"

void CraftTab::start() { Click(0); }

void CraftTab::Click(int tab) {
    const bool known = tab >= 0 && tab < kTabs;
    if (known && filter) filter->setActive(tab == 1);
    if (content) {
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            eng::GameObject& row = *content->child(i);
            const CraftList* view = row.get<CraftList>();
            // Tab 0 shows class 1 and tab 2 shows class 3; a child without a CraftList is hidden
            // on every tab.
            row.setActive(known && view && ItemClassOf(view->db.item) == tab + 1);
        }
    }
    eng::GameObject& bar = gameObject();
    for (std::size_t i = 0; i < bar.childCount(); ++i) {
        // A tab of -1 matches no child, so all the buttons turn white and tappable.
        const bool chosen = int(i) == tab;
        if (auto* image = bar.child(i)->get<eng::Image>()) {
            if (chosen) image->setColorBytes(68, 68, 68, 255);
            else image->setColor(eng::Color::white());
        }
        if (auto* button = bar.child(i)->get<eng::Button>()) button->setInteractable(!chosen);
    }
}
