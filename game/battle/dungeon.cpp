/*
 * Runs the dungeon window and decides whether the character may enter. The rows come from the
 * constructor or, once, from the `D_dungeon` table, and each gets a list entry copied from the
 * template. `Enter` first checks that nothing else is under way, then the entry conditions, and
 * finally records the chosen row and starts the screen fade. It loads no stage itself:
 * `dungeon_Enter` and `dungeonNow` carry the choice onward.
 */
#include "game/battle/dungeon.h"

#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/battle/dungeon_list.h"
#include "game/battle/map_manager.h"
#include "game/battle/player.h"
#include "game/data/database.h"
#include "game/data/localized_terms.h"
#include "game/data/sm.h"
#include "game/data/tables/d_dungeon.h"
#include "game/items/item.h"
#include "game/ui/fade.h"
#include "game/ui/message.h"

// Counts as loaded from the start, so `load` will not replace the given rows with the table's.
Dungeon::Dungeon(std::vector<DungeonTable> rows) : dungeonDB(std::move(rows)), loaded_(true) {}

void Dungeon::load() {
    if (loaded_) return;
    loaded_ = true;
    dungeonDB.clear();
    D_dungeon::ForEachRow([this](const D_dungeon& row) { AddDungeonTable(row); });
}

void Dungeon::awake() {
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    fade_ = HandleOf(Fade::Instance());
    sm_ = HandleOf(SM::Instance());
    load();
    CreateRows();
}

// A second chance for when `content` or `dungeonList` was not yet set in `awake`; `rowsMade_`
// prevents a second set of rows.
void Dungeon::start() { CreateRows(); }

void Dungeon::AddDungeonTable(const D_dungeon& row) {
    dungeonDB.emplace_back(row.GetStage(), row.GetItem(), row.GetQuantity());
}

void Dungeon::CreateRows() {
    load();
    if (rowsMade_ || !content || !dungeonList) return;
    rowsMade_ = true;
    for (const DungeonTable& t : dungeonDB) {
        eng::GameObject& row = app().instantiate(dungeonList, *content);
        // A copy without the component stays in the list but gets no data; the warning names the
        // template.
        if (auto* view = row.get<DungeonList>()) view->db = t;
        else
            eng::log::warnOnce("Dungeon:row", "battle", "the dungeon row template '{}' has no DungeonList",
                               dungeonList.name);
    }
}

void Dungeon::update() {
    // The counter only shows inside the window; a hidden window has nothing to redraw.
    if (isOpen()) RefreshCounter();
}

void Dungeon::RefreshCounter() {
    if (!ticketCounter) return;
    // Without a player state the counter keeps its last text.
    if (const Database* db = db_.get()) ticketCounter->setText(TicketText(db->ticket));
}

void Dungeon::Open() {
    if (!canvas) return;
    canvas->setEnabled(true);
    RefreshCounter();  // right on the first frame the window shows
}

void Dungeon::Close() {
    if (canvas) canvas->setEnabled(false);
}

bool Dungeon::isOpen() const { return canvas && canvas->enabled(); }

// The state counts tickets used while the text shows those left, so the number falls with each one
// spent.
std::string Dungeon::TicketText(int ticketsUsed) {
    const std::int64_t left = std::int64_t(kDailyTickets) - ticketsUsed;
    return LocalizedTerms::Dungeon::ticket() + " " + std::to_string(left) + "/" + std::to_string(kDailyTickets);
}

std::string Dungeon::RowTitle(int stage) {
    return "[" + LocalizedTerms::Dungeon::dungeon() + "] STAGE " + std::to_string(stage);
}

// Returns the message key of the first condition that fails, or null when entry is allowed. With
// no tickets and no free slot, only the ticket message appears. The two item checks make sure
// beforehand that the reward will fit.
const char* Dungeon::EntryRefusal(const PlayerState& state, const Item& item, const DungeonTable& row) {
    if (state.ticket >= kDailyTickets) return "notEnough_Ticket";
    if (!item.SlotCheck(row.item)) return "notEnough_Slot";
    if (!item.QuantityCheckPlus(row.item, row.quantity)) return "max_Stack";
    if (state.stageMax < row.stage) return "dungeon_NeedStageReach";
    return nullptr;
}

bool Dungeon::EntryOnHold() const {
    if (dungeon_Start || dungeon_Enter) return true;
    if (const Fade* fade = fade_.get(); fade && fade->fading) return true;
    // A death or a stage end that the stage flow has not finished yet: starting the dungeon's fade
    // now would hold back the stage flow's own end (its refill and save) and lose it in the reload.
    if (const MapManager* map = mapManager_.get()) {
        if (map->changing) return true;
        if (map->player && (map->player->die_Start || map->player->die_End)) return true;
    }
    return false;
}

void Dungeon::Enter(const DungeonTable& row) {
    // A held entry ends silently, whereas a refusal below tells the player why.
    if (EntryOnHold()) return;
    Database* db = db_.get();
    const Item* item = item_.get();
    Fade* fade = fade_.get();
    if (!db || !item) return;
    if (!fade) {
        // Without the fade nothing would ever rebuild the stage into the dungeon.
        eng::log::warnOnce("Dungeon:fade", "battle", "no Fade to enter a dungeon with");
        return;
    }
    if (const char* refusal = EntryRefusal(*db, *item, row)) {
        if (const SM* sm = sm_.get(); sm && sm->message) sm->message->Popup(refusal);
        return;
    }
    // Both are set before the fade starts, so anything the fade sets off already finds the chosen
    // dungeon. The flag also makes `EntryOnHold` turn away a second press.
    dungeon_Enter = true;
    dungeonNow = row;
    fade->FadeInOut(false);
}
