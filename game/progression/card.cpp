#include "game/progression/card.h"

#include "engine/core/game_object.h"
#include "game/battle/status.h"
#include "game/data/database.h"
#include "game/data/tables/d_card.h"
#include "game/data/tables/table_rows.h"
#include "game/progression/card_list.h"

Card::Card(std::vector<CardTable> rows) : rowsBuilt_(true) {
    for (auto& r : rows) addRow(std::move(r));
}

void Card::awake() {
    if (!rowsBuilt_) {
        rowsBuilt_ = true;
        D_card::ForEachRow([this](const D_card& row) { AddCardTable(row); });
    }
    db_ = Database::Instance();
    status_ = Status::Instance();
    LinkSaved();
}

void Card::start() { BuildGrid(); }

void Card::AddCardTable(const D_card& r) { addRow(MakeRow(r)); }

void Card::addRow(CardTable row) {
    // A deque keeps every row where it is while more are appended; both indexes keep the first row
    // of a key, as a walk from the start would.
    cardDB.push_back(std::move(row));
    index_.add(cardDB.back());
    firstRow_.emplace(cardDB.back().id, &cardDB.back());
}

const CardTable* Card::FirstRow(int id) const {
    auto it = firstRow_.find(id);
    return it == firstRow_.end() ? nullptr : it->second;
}

void Card::LinkSaved() {
    Database* db = db_.get();
    if (!db) return;
    for (const auto& c : db->cardInfo)
        if (c) c->LinkRow(index_);
    // The current stats may have been computed before the links existed (they are created first in
    // the interface scene); a fresh sum keeps the first frame from playing without the cards.
    if (Status* status = status_.get()) status->Recalculate(*db);
}

void Card::BuildGrid() {
    if (gridBuilt_) return;
    gridBuilt_ = true;
    for (const CardTable& row : cardDB) {
        if (row.lv != 1) continue;
        const CardTable* first = FirstRow(row.id);
        cardType.push_back(first);
        if (IsHidden(row.id) || !cardList || !content) continue;
        std::vector<const CardTable*> rows;
        for (const CardTable& r : cardDB)
            if (r.id == row.id) rows.push_back(&r);
        eng::GameObject& cell = app().instantiate(cardList, *content);
        if (CardList* view = cell.getInChildren<CardList>(true)) view->cardTable = std::move(rows);
    }
}
