/*
 * Filters the dungeon rows by reward item and marks the open tab. The first tab is opened through
 * the same Click as a tap, which makes the rows, filters them and then repaints the buttons.
 */
#include "game/battle/dungeon_tab.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/battle/dungeon.h"
#include "game/battle/dungeon_list.h"

void DungeonTab::awake() { dungeon_ = Dungeon::Instance(); }

void DungeonTab::start() { Click(0); }

void DungeonTab::Click(int tab) {
    if (tab < 0 || tab >= int(tabItem.size())) {
        eng::log::warnOnce("DungeonTab:index", "battle", "no dungeon tab {}", tab);
        return;
    }
    // The rows may not be made yet when this strip starts first: make them now, or they would
    // appear later, unfiltered, on top of this tab.
    if (Dungeon* dungeon = dungeon_.get()) dungeon->CreateRows();
    const int reward = tabItem[std::size_t(tab)];
    if (content) {
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            eng::GameObject& row = *content->child(i);
            // A child without a DungeonList matches no tab, so it is hidden as well.
            const DungeonList* view = row.get<DungeonList>();
            row.setActive(view && view->db.item == reward);
        }
    }
    eng::GameObject& bar = gameObject();
    // Every button is reset before one is marked, so the tab that was open before need not be
    // remembered.
    for (std::size_t i = 0; i < bar.childCount(); ++i) {
        if (auto* image = bar.child(i)->get<eng::Image>()) image->setColor(eng::Color::white());
        if (auto* button = bar.child(i)->get<eng::Button>()) button->setInteractable(true);
    }
    // With fewer buttons than tabs the filter still applies; only the marking is skipped.
    if (std::size_t(tab) < bar.childCount()) {
        eng::GameObject& chosen = *bar.child(std::size_t(tab));
        if (auto* image = chosen.get<eng::Image>()) image->setColorBytes(68, 68, 68, 255);
        if (auto* button = chosen.get<eng::Button>()) button->setInteractable(false);
    }
}
