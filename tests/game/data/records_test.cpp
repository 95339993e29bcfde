/*
 * Tests how table rows derive fields from their id, how a row index finds rows, and how records
 * link to the row they point at. Rows are built first and kept in a container, the index is filled
 * from them, and the records then look up their row through that index or, when none is passed,
 * through the running app. A record without a matching row holds a null pointer.
 */
#include "game/data/records.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/game/data/data_fixture.h"

namespace {
using data_test::itemRow;

struct KindCase {
    int id;
    int big;
    int small;
};
// Each expectation equals the id divided as an integer: 2010099 / 1000000 gives 2 and 2010099 /
// 10000 gives 201.
const KindCase kKinds[] = {{2000000, 2, 200}, {1050000, 1, 105}, {2010099, 2, 201}, {3000004, 3, 300}};

TEST(ItemTable, DerivesKindsAndIconPathFromTheId) {
    for (const auto& c : kKinds) {
        ItemTable r = itemRow(c.id);
        EXPECT_EQ(r.type_Big, c.big) << c.id;
        EXPECT_EQ(r.type_Small, c.small) << c.id;
        EXPECT_EQ(r.icon, "Item/" + std::to_string(c.id));
    }
}

TEST(CardTable, DerivesItsIconPathFromTheId) { EXPECT_EQ(CardTable::Of({.id = 7, .lv = 3}).icon, "Card/7"); }

TEST(RowIndex, TheFirstRowOfAnIdWins) {
    std::deque<ItemTable> rows{itemRow(1000001, 1), itemRow(1000002, 1), itemRow(1000001, 9)};
    ItemRowIndex index;
    for (const auto& r : rows) index.add(r);
    ItemInfo stack(1000001, 1, index);
    ASSERT_NE(stack.itemDB, nullptr);
    // Compared by address, because rows[0] and rows[2] share the id 1000001.
    EXPECT_EQ(stack.itemDB, &rows[0]);
    EXPECT_EQ(ItemInfo(5555555, 1, index).itemDB, nullptr);
}

TEST(CardInfo, KeepsTheOldLevelsRowUntilRelinked) {
    std::deque<CardTable> rows;
    for (int lv = 1; lv <= 3; ++lv) rows.push_back(CardTable::Of({.id = 7, .tier = 1, .lv = lv, .attackPer = lv * 10}));
    CardRowIndex index;
    for (const auto& r : rows) index.add(r);

    CardInfo card(7, 2, index);
    ASSERT_NE(card.cardDB, nullptr);
    EXPECT_EQ(card.cardDB->attackPer, 20);
    card.lv = 3;
    // Assigning lv does not move the pointer, so the level 2 row stays linked until LinkRow looks
    // again.
    EXPECT_EQ(card.cardDB->lv, 2);
    card.LinkRow(index);
    EXPECT_EQ(card.cardDB->attackPer, 30);
    card.lv = 4;  // no such row
    card.LinkRow(index);
    EXPECT_EQ(card.cardDB, nullptr);
}

TEST(ItemInfo, LinksThroughTheRunningItemStoreOrStaysEmpty) {
    EXPECT_EQ(ItemInfo(2000000, 1).itemDB, nullptr);  // no game running
    eng::App app{eng::App::headless({})};
    app.scenes().registerBuilder("UI", [](eng::Scene& s) { s.spawn("Database").add<Item>(data_test::testRows()); });
    app.scenes().load("UI");
    ItemInfo linked(2000000, 1);
    ASSERT_NE(linked.itemDB, nullptr);
    EXPECT_EQ(linked.itemDB->id, 2000000);
}

}  // namespace
