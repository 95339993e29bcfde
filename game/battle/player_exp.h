#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/data/records.h"
#include "game/data/singleton.h"

class D_exp;

// The experience curve: one row per level, in the stored order of the table "exp". Read by the
// character's experience check and the experience bar.
class PlayerExp final : public eng::Component, public Singleton<PlayerExp> {
public:
    PlayerExp() = default;
    // Rows given instead of read from the table (tests, tools).
    explicit PlayerExp(std::vector<ExpTable> rows) : expDB(std::move(rows)), rowsGiven_(true) {}

    void awake() override;  // reads the table once, unless rows were given
    // The row step of D_exp::ForEachRow.
    void AddExpTable(const D_exp& row);
    // The first row of level `lv`, or null.
    const ExpTable* Find(int lv) const;

    std::vector<ExpTable> expDB;

private:
    bool rowsGiven_ = false;
};
