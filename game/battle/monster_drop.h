#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/records.h"
#include "game/data/singleton.h"
#include "game/items/battle_views.h"

class D_drop;
class Database;
class Item;
class Dungeon;
class SM;
class Status;

// Turns a kill into items: on the stage every row of the drop table the stage has reached rolls on
// its own; in a dungeon run the dungeon's fixed reward is paid. Each drop sends a pick-up sprite
// from the "Items" pool to the character and goes into the inventory, cut to what the stack holds;
// a drop without a free slot is lost without a word. Called only from a monster's death.
class MonsterDrop final : public eng::Component, public Singleton<MonsterDrop>, public DropRows {
public:
    MonsterDrop() = default;
    // Rows given instead of read from the table (tests, tools).
    explicit MonsterDrop(std::vector<DropTable> rows);

    void awake() override;  // reads the table "drop" once
    void start() override;  // finds the "Items" pool

    // Draws, for each row the stage has reached: the drop roll; when it drops, the double roll and
    // the two offsets of the pick-up sprite (which draws its own flight jitter when switched on).
    void Drop(float x, float y, float speed);
    // Draws the double roll only. The sprite lands exactly at (x, y).
    void DungeonDrop(float x, float y, float speed);
    // The row step of D_drop::ForEachRow.
    void AddDropTable(const D_drop& row);

    std::vector<DropTable> dropDB;
    const std::vector<DropTable>& Drops() const override { return dropDB; }

private:
    // How much of q fits: q cut by what would pass the stack limit, never below 0.
    static int Clip(const Item& item, int id, int q);
    void showPickup(int id, float x, float y, float speed);
    eng::GameObject* itemsPool();

    eng::Handle<eng::GameObject> items_;
    // Of the interface scene, which outlives every stage scene.
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    eng::Handle<Status> status_;
    eng::Handle<Dungeon> dungeon_;
    eng::Handle<SM> sm_;
    bool rowsGiven_ = false;
};
