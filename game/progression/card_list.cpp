/*
 * Draws one cell of the card collection from the rows in cardTable and the saved cards. The rows
 * must be assigned before start, because icon and tier are written only there; after that, update
 * repeats Refresh for the owned state while the cell is on screen.
 */
#include "game/progression/card_list.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/data/database.h"
#include "game/data/sm.h"
#include "game/items/slot.h"
#include "game/progression/card_panel.h"

namespace {

constexpr eng::Color kOwned{1, 1, 1, 1};
constexpr eng::Color kNotOwned{1, 1, 1, 0.3f};

// A missing child and a missing component both give null, so callers need a single test.
template <class T>
T* childComponent(const eng::GameObject& o, std::size_t index) {
    eng::GameObject* c = o.child(index);
    return c ? c->get<T>() : nullptr;
}

}  // namespace

void CardList::awake() {
    db_ = HandleOf(Database::Instance());
    sm_ = HandleOf(SM::Instance());
}

void CardList::start() {
    // All stars begin switched off, since Refresh only ever switches them on.
    for (eng::GameObject* star : lv)
        if (star) star->setActive(false);
    if (cardTable.empty() || !cardTable.front()) return;
    const CardTable& first = *cardTable.front();
    if (auto* icon = childComponent<eng::Image>(gameObject(), 0)) icon->setSpritePath(first.icon);
    if (auto* tier = childComponent<eng::Label>(gameObject(), 1)) tier->setText("T" + std::to_string(first.tier));
    // This first draw does not ask whether the cell is on screen, so the cell is already right
    // when its window is first shown.
    Refresh();
}

void CardList::update() {
    // The collection tab hides its window by its canvas; a hidden grid has nothing to redraw.
    if (ShownOnScreen(gameObject(), shownChain_)) Refresh();
}

void CardList::Refresh() {
    if (cardTable.empty() || !cardTable.front()) return;
    const Database* db = db_.get();
    if (!db) return;
    const int id = cardTable.front()->id;
    const CardInfo* owned = nullptr;
    for (const auto& c : db->cardInfo)
        if (c && c->id == id) {
            owned = c.get();
            break;
        }
    auto* icon = childComponent<eng::Image>(gameObject(), 0);
    if (!owned) {
        if (icon) icon->setColor(kNotOwned);
        return;
    }
    if (icon) icon->setColor(kOwned);
    // Both bounds matter: level 3 lights the stars 0 to 2, and a level above the number of stars
    // stops at the last one.
    for (int k = 0; k < int(lv.size()) && k < owned->lv; ++k)
        if (lv[std::size_t(k)]) lv[std::size_t(k)]->setActive(true);
}

void CardList::Click() {
    SM* sm = sm_.get();
    if (!sm || !VELLUM_WIRED(sm->cardPanel, SM::kOwner)) return;
    // The rows go in before Open, because activating the panel builds its text from them.
    sm->cardPanel->cardTable = cardTable;
    sm->cardPanel->Open();
}
