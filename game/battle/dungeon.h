#pragma once
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/data/dungeon_run.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

namespace eng {
class Canvas;
class GameObject;
class Label;
}  // namespace eng
class D_dungeon;
class Database;
class Fade;
class Item;
class MapManager;
class SM;
struct PlayerState;

// The dungeons: the dungeon window (one row per dungeon, the tab strip, the ticket counter), carrying
// the run state of a dungeon (DungeonRun) that the stage flow, monsters, drops, prestige, the stage
// label and the fade read.
//
// Lives on the interface scene, so the flags survive every reload of the stage scene. The window is
// shown and hidden through its canvas only: this object stays active, which keeps the flags and the
// counter reachable while the window is closed.
class Dungeon final : public DungeonRun, public Singleton<Dungeon> {
public:
    // Tickets a player may use between two daily resets.
    static constexpr int kDailyTickets = 10;

    Dungeon() = default;  // rows from the table "dungeon", read at creation
    // Rows given instead of read (tests); the table is then not touched.
    explicit Dungeon(std::vector<DungeonTable> rows);

    std::vector<DungeonTable> dungeonDB;  // table order; read-only after creation
    eng::Template dungeonList;            // one row, carrying a DungeonList
    eng::GameObject* content = nullptr;   // where the rows go
    eng::Label* ticketCounter = nullptr;  // the tickets left, as TicketText writes them
    eng::Canvas* canvas = nullptr;        // the window's own canvas: enabled means shown

    void awake() override;   // reads the rows, and makes the window's rows when it is wired already
    void start() override;   // makes the rows if the wiring came after the wake
    void update() override;  // the ticket counter

    // The row step of D_dungeon::ForEachRow.
    void AddDungeonTable(const D_dungeon& row);
    // Makes one row per dungeon under `content`, in list order, each handed its dungeon. Does
    // nothing until the template and the container are set, and nothing after the first time: the
    // tab strip calls it before it filters, so the rows exist whichever component starts first.
    void CreateRows();

    void Open();
    void Close();
    bool isOpen() const;

    // Tries to enter `row`. Ignored without a message while a run is starting or running, a fade
    // is on, the character is dying or dead or the stage end is being handled. Otherwise the
    // checks run in order and the first that fails shows its message key as a modal pop-up,
    // changing nothing. When all pass, the run is marked for the next stage scene and the fade
    // that rebuilds it starts; no ticket is used and nothing is saved yet.
    void Enter(const DungeonTable& row);
    // True while a tap on a row is ignored without a message (see Enter).
    bool EntryOnHold() const;

    // The message key of the first entry check that fails for `row`, or null when all pass:
    // tickets left, a slot for the reward, room in its stack, the furthest stage reached.
    static const char* EntryRefusal(const PlayerState& state, const Item& item, const DungeonTable& row);
    // "Tickets 7/10": the term, a space, the tickets left and the allowance.
    static std::string TicketText(int ticketsUsed);
    // The title of a row: "[Dungeon] STAGE 20".
    static std::string RowTitle(int stage);

private:
    void load();
    void RefreshCounter();
    eng::Handle<Database> db_;
    eng::Handle<Item> item_;
    eng::Handle<Fade> fade_;
    eng::Handle<SM> sm_;
    FoundAgain<MapManager> mapManager_;  // of the stage scene, rebuilt at every stage change
    bool loaded_ = false;
    bool rowsMade_ = false;
};
