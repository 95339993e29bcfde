/*
 * Rolls the rewards of a kill, shows a pick-up sprite for each and books the items. The handles
 * are taken in awake, and both drop paths return before the first roll when an object they need is
 * gone. After the rolls both share one tail: sprite, slot check, quantity cut to the stack limit,
 * save. The sprite is only a picture, so a missing or fully busy pool costs no item.
 */
#include "game/battle/monster_drop.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/battle/damage.h"
#include "game/battle/dungeon.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/num.h"
#include "game/data/sm.h"
#include "game/data/tables/d_drop.h"
#include "game/items/item.h"
#include "game/items/item_move.h"
#include "game/ui/message.h"

MonsterDrop::MonsterDrop(std::vector<DropTable> rows) : dropDB(std::move(rows)), rowsGiven_(true) {}

void MonsterDrop::awake() {
    db_ = HandleOf(Database::Instance());
    item_ = HandleOf(Item::Instance());
    status_ = HandleOf(Status::Instance());
    dungeon_ = HandleOf(Dungeon::Instance());
    sm_ = HandleOf(SM::Instance());
    if (rowsGiven_) return;
    // Cleared first because the row callback only appends; filling a list that already has rows
    // would give each item extra rolls.
    dropDB.clear();
    D_drop::ForEachRow([this](const D_drop& row) { AddDropTable(row); });
}

void MonsterDrop::start() { itemsPool(); }

void MonsterDrop::AddDropTable(const D_drop& row) { dropDB.emplace_back(row.GetItem(), row.GetStage(), row.GetRate()); }

eng::GameObject* MonsterDrop::itemsPool() {
    // Looked up again after every stage reload: the pool dies with its scene.
    if (!items_) {
        eng::GameObject* p = gameObject().scene().findRoot("Items");
        if (!p)
            if (eng::Scene* map = app().scenes().find("Map")) p = map->findRoot("Items");
        // Only a hit is cached, so a pool that is not there yet is searched for again on the next
        // call.
        if (p) items_ = p->handle();
    }
    return items_.get();
}

// With q 2 and 1 over the limit, 1 goes in; with 5 over, 2 - 5 = -3 becomes 0.
int MonsterDrop::Clip(const Item& item, int id, int q) {
    if (!item.QuantityCheckPlus(id, q)) q -= item.QuantityOver(id, q);
    // A stack already above the limit (a lowered stack level) must not turn the drop negative.
    return std::max(q, 0);
}

void MonsterDrop::showPickup(int id, float x, float y, float speed) {
    eng::GameObject* pool = itemsPool();
    if (!pool) return;
    eng::GameObject* member = nullptr;
    for (std::size_t i = 0; i < pool->childCount() && !member; ++i)
        if (!pool->child(i)->activeSelf()) member = pool->child(i);
    if (!member) return;  // every sprite is in flight: the item still counts
    ItemMove* move = member->get<ItemMove>();
    if (move) move->speed = speed;
    member->setPosition({x, y});
    // The picture goes on before the sprite is switched on, so it never shows a frame of the last
    // drop's picture. An id without a row shows nothing rather than the last drop's picture.
    if (move) {
        const Item* item = item_.get();
        const ItemTable* row = item ? item->rowIndex().find(id) : nullptr;
        move->sprite = row ? row->icon : std::string();
    }
    member->setActive(true);
}

void MonsterDrop::Drop(float x, float y, float speed) {
    Database* db = db_.get();
    Item* item = item_.get();
    const Status* status = status_.get();
    if (!db || !item || !status) return;
    eng::Random& rng = random();
    for (const DropTable& row : dropDB) {
        if (db->stage < row.stage) continue;
        // stat_Drop acts as a percentage of the row's rate: a rate of 4 at stat_Drop 150 rolls at
        // 4 * 1.5 = 6.
        if (!Damage::Roll(row.rate * (status->stat_Drop / 100.0f), rng)) continue;
        int q = 1;
        if (Damage::Roll(static_cast<float>(status->stat_DoubleChance), rng)) {
            q = 2;
            if (const SM* sm = sm_.get(); sm && sm->message) sm->message->MapPopup("map_ItemDouble");
        }
        // Separate locals fix the order of the two draws. As arguments of one call they could be
        // evaluated in either order, and a seeded run could then place the sprite differently.
        const float u = rng.rangeFloat(-0.15f, 0.15f);
        const float w = rng.rangeFloat(-0.15f, 0.15f);
        showPickup(row.item, x + u, y + w, speed);
        if (item->SlotCheck(row.item)) {
            item->ItemPlus(row.item, Clip(*item, row.item, q));
            db->Save();
        }
    }
}

void MonsterDrop::DungeonDrop(float x, float y, float speed) {
    Database* db = db_.get();
    Item* item = item_.get();
    const Status* status = status_.get();
    const Dungeon* dungeon = dungeon_.get();
    if (!db || !item || !status || !dungeon) return;
    const int k = Damage::Roll(static_cast<float>(status->stat_DoubleChance), random()) ? 2 : 1;
    const DungeonTable& now = dungeon->dungeonNow;
    showPickup(now.item, x, y, speed);
    if (!item->SlotCheck(now.item)) return;
    // Multiplied in 64 bits before the clamp, since 2 * 1,500,000,000 would overflow an int.
    const int q = ClampToInt(std::int64_t(k) * now.quantity);
    item->ItemPlus(now.item, Clip(*item, now.item, q));
    db->Save();
}
