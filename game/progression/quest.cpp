/*
 * Counts quest events into the saved progress and shows which quests can be claimed. Events arrive
 * through the handler registered in awake or by direct calls to QuestProcess, which creates or
 * raises the entry of that id. The update method reads the same entries to switch the badge, while
 * start builds one window row per quest and leaves the display of progress to that row.
 */
#include "game/progression/quest.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/data/database.h"
#include "game/data/progress_events.h"
#include "game/data/tables/d_quest.h"
#include "game/progression/quest_list_row.h"

Quest::Quest(std::vector<QuestTable> rows) : questDB(std::move(rows)), rowsGiven_(true) {}

void Quest::awake() {
    db_ = HandleOf(Database::Instance());
    // Registered before the early return, so a Quest built with given rows receives events too.
    // The handler captures this, which is why onDestroy has to clear it.
    progress::setQuestHandler(this, [this](int id) { QuestProcess(id); });
    if (rowsGiven_) return;
    questDB.clear();
    D_quest::ForEachRow([this](const D_quest& row) { AddQuestTable(row); });
}

void Quest::onDestroy() { progress::clearHandlers(this); }

void Quest::AddQuestTable(const D_quest& row) {
    questDB.emplace_back(row.GetId(), row.GetRequire(), row.GetQuantity());
}

void Quest::start() {
    if (!content || !questList) return;
    // The window shows at position a the quest whose id is a; the ids run 0, 1, 2, ... without gaps.
    for (int a = 0; a < int(questDB.size()); ++a) {
        const QuestTable* t = FindTable(a);
        if (!t) continue;
        auto& row = app().instantiate(questList, *content);
        // The row's own start reads db for its title, range and amount, so it is filled right
        // after creation.
        if (auto* view = row.get<QuestListRow>()) view->db = *t;
    }
}

void Quest::update() {
    if (!red) return;
    const Database* db = db_.get();
    const bool on = db && RewardWaiting(*db);
    if (red->activeSelf() != on) red->setActive(on);
}

bool Quest::RewardWaiting(const PlayerState& state) const {
    for (const auto& e : state.questInfo) {
        if (!e || e->clear) continue;
        const QuestTable* t = FindTable(e->id);
        if (t && e->count >= t->require) return true;
    }
    return false;
}

void Quest::QuestProcess(int id) {
    // Recorded ahead of every early return, so events that change no progress are listed as well.
    processed_.push_back(id);
    Database* db = db_.get();
    if (!db) return;
    std::shared_ptr<QuestInfo> e = FindInfo(*db, id);
    if (!e) {
        // The first event counts as 1 even without a quest row. With require 3, two more events
        // bring the count to 3, and later ones return without saving.
        db->questInfo.push_back(std::make_shared<QuestInfo>(id, 1, false));
        db->Save();
        return;
    }
    if (e->clear) return;
    const QuestTable* t = FindTable(id);
    // An event without a quest row has nothing to reach; it is not counted past its first.
    if (!t || e->count >= t->require) return;
    ++e->count;
    db->Save();
}

void Quest::Open() {
    if (canvas) canvas->setEnabled(true);
}

void Quest::Close() {
    if (canvas) canvas->setEnabled(false);
}

bool Quest::isOpen() const { return canvas && canvas->enabled(); }

const QuestTable* Quest::FindTable(int id) const {
    for (const QuestTable& t : questDB)
        if (t.id == id) return &t;
    return nullptr;
}

// Returns shared ownership, so a caller's entry stays valid even if questInfo grows or drops it
// meanwhile.
std::shared_ptr<QuestInfo> Quest::FindInfo(const PlayerState& state, int id) {
    for (const auto& e : state.questInfo)
        if (e && e->id == id) return e;
    return nullptr;
}
