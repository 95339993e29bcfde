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
const KindCase kKinds[] = {{2000000, 2, 200}, {1050000, 1, 105}, {2010099, 2, 201}, {3000004, 3, 300}};

TEST(ItemTable, DerivesKindsAndIconPathFromTheId) {
    for (const auto& c : kKinds) {
        ItemTable r = itemRow(c.id);
        EXPECT_EQ(r.type_Big, c.big) << c.id;
        EXPECT_EQ(r.type_Small, c.small) << c.id;
        EXPECT_EQ(r.icon, "Item/" + std::to_string(c.id));
    }
}

TEST(ItemTable, ConstructorTakesColumnsInTableOrder) {
    // Distinct values per column: a swapped pair of arguments shows up as a wrong field.
    ItemTable r(1000001, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                27, 28, 29, 30, 31, 32, 33, 34);
    EXPECT_EQ(r.tier, 2);
    EXPECT_EQ(r.attackPer, 3);
    EXPECT_EQ(r.ignoreDefPer, 12);
    EXPECT_EQ(r.attack, 13);
    EXPECT_EQ(r.critRate, 18);
    EXPECT_EQ(r.exp, 29);
    EXPECT_EQ(r.stageForce_1, 32);
    EXPECT_EQ(r.hpRateRecover, 33);
    EXPECT_EQ(r.mpRateRecover, 34);
}

TEST(CardTable, ConstructorTakesColumnsInTableOrder) {
    CardTable r(7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23);
    EXPECT_EQ(r.icon, "Card/7");
    EXPECT_EQ(r.lv, 3);
    EXPECT_EQ(r.attackPer, 4);
    EXPECT_EQ(r.skillDamagePer, 11);
    EXPECT_EQ(r.ignoreDefPer, 14);
    EXPECT_EQ(r.exp, 15);
    EXPECT_EQ(r.stageJump, 19);
    EXPECT_EQ(r.skillChance, 23);
}

TEST(RowIndex, TheFirstRowOfAnIdWins) {
    std::deque<ItemTable> rows{itemRow(1000001, 1), itemRow(1000002, 1), itemRow(1000001, 9)};
    ItemRowIndex index;
    for (const auto& r : rows) index.add(r);
    ItemInfo stack(1000001, 1, index);
    ASSERT_NE(stack.itemDB, nullptr);
    EXPECT_EQ(stack.itemDB, &rows[0]);
    EXPECT_EQ(ItemInfo(5555555, 1, index).itemDB, nullptr);
}

TEST(CardInfo, KeepsTheOldLevelsRowUntilRelinked) {
    std::deque<CardTable> rows;
    for (int lv = 1; lv <= 3; ++lv)
        rows.emplace_back(7, 1, lv, lv * 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    CardRowIndex index;
    for (const auto& r : rows) index.add(r);

    CardInfo card(7, 2, index);
    ASSERT_NE(card.cardDB, nullptr);
    EXPECT_EQ(card.cardDB->attackPer, 20);
    card.lv = 3;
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
