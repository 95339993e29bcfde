/*
 * Fills one dungeon row from the table entry in db and passes a tap on to the window. awake only
 * fetches the shared objects, so db has to be set before start reads it. update repaints child 2
 * each frame.
 */
#include "game/battle/dungeon_list.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon.h"
#include "game/data/database.h"
#include "game/items/slot.h"

void DungeonList::awake() {
    state_ = HandleOf(Database::Instance());
    dungeon_ = HandleOf(Dungeon::Instance());
}

void DungeonList::start() {
    eng::GameObject& o = gameObject();
    if (Slot* slot = o.getInChildren<Slot>(true)) {
        slot->itemInfo = std::make_shared<ItemInfo>(db.item, db.quantity);
        slot->Refresh();
    }
    if (o.childCount() > 1)
        if (auto* title = o.child(1)->get<eng::Label>()) title->setText(Dungeon::RowTitle(db.stage));
}

void DungeonList::update() {
    eng::GameObject& o = gameObject();
    if (o.childCount() < 3) return;
    auto* image = o.child(2)->get<eng::Image>();
    const Database* state = state_.get();
    if (!image || !state) return;
    // The comparison is strict: with stageMax 20 a stage 20 dungeon is white, and a stage 21 one
    // is grey.
    if (state->stageMax < db.stage) image->setColorBytes(kOutOfReach, kOutOfReach, kOutOfReach, 255);
    else image->setColor(eng::Color::white());
}

void DungeonList::Click() {
    if (Dungeon* dungeon = dungeon_.get()) dungeon->Enter(db);
}
