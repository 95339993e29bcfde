/*
 * Loads the level rows and scans them in order; pointers from Find point into expDB, so adding
 * rows can invalidate them.
 */
#include "game/battle/player_exp.h"

#include "game/data/tables/d_exp.h"

void PlayerExp::awake() {
    if (rowsGiven_) return;
    expDB.clear();
    D_exp::ForEachRow([this](const D_exp& row) { AddExpTable(row); });
}

void PlayerExp::AddExpTable(const D_exp& row) { expDB.emplace_back(row.GetLv(), row.GetExp()); }

const ExpTable* PlayerExp::Find(int lv) const {
    for (const ExpTable& r : expDB)
        if (r.lv == lv) return &r;
    return nullptr;
}
