#pragma once
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/row_sources.h"
#include "game/data/singleton.h"

namespace eng {
class GameObject;
}
class D_card;
class Database;
class Status;

// The card manager: every row of the table `card` and the collection grid of the card window.
//
// It must be created after `Database` has loaded the record: at creation it links every saved card
// to the row of its level, which is what the current stats add up. The grid (one cell per card id,
// from `cardList` under `content`) is built once, before the first frame, so the scene can wire the
// template and the parent after creating the component.
class Card final : public eng::Component, public Singleton<Card>, public CardRowSource {
public:
    // Cards that belong to the table but are handed out otherwise: no cell, never drawn.
    static constexpr int kHiddenCards[] = {1900, 2000};
    static bool IsHidden(int id) { return id == kHiddenCards[0] || id == kHiddenCards[1]; }

    Card() = default;  // rows from the table database, read at creation
    // Rows given instead of read (tests, tools); they are indexed like table rows.
    explicit Card(std::vector<CardTable> rows);

    void awake() override;
    void start() override;

    // The row step of D_card::ForEachRow: one CardTable from the row's 23 stored columns.
    void AddCardTable(const D_card& row);
    // Links every owned card of `Database` to the row of its id and level.
    void LinkSaved();
    // Fills `cardType` and creates the cells. Runs once; later calls do nothing.
    void BuildGrid();

    // Every row in stored order. Rows never move: owned cards and cells point at them.
    std::deque<CardTable> cardDB;
    // The level-1 row of each card id, in table order; hidden cards included.
    std::vector<const CardTable*> cardType;
    eng::Template cardList;              // one collection cell; its object carries a CardList
    eng::GameObject* content = nullptr;  // where the cells go

    const CardRowIndex& rowIndex() const override { return index_; }
    // The first row of an id (its level-1 row by the table's order), or null.
    const CardTable* FirstRow(int id) const;

private:
    void addRow(CardTable row);

    CardRowIndex index_;
    std::unordered_map<int, const CardTable*> firstRow_;
    FoundAgain<Database> db_;  // LinkSaved may come before this woke
    FoundAgain<Status> status_;
    bool rowsBuilt_ = false;
    bool gridBuilt_ = false;
};
