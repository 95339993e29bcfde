// The scripted player of the balance runs, on short games: it plays through the handlers and keeps
// its minute record.
#include <gtest/gtest.h>

#include "tests/support/scripted_player.h"

namespace {

using test_support::PlayNewGame;
using test_support::PlayStyle;

TEST(ScriptedPlayer, RecordsOneRowPerGameMinute) {
    const auto g = PlayNewGame(PlayStyle::Idle, 1, 3);
    ASSERT_EQ(g.rows.size(), 3u);
    for (std::size_t i = 0; i < g.rows.size(); ++i) EXPECT_EQ(g.rows[i].minute, int(i) + 1);
    EXPECT_GE(g.rows.back().stageMax, g.rows.front().stageMax);
    EXPECT_NE(g.table.find("idle"), std::string::npos);
    EXPECT_NE(g.table.find("  3 "), std::string::npos) << g.table;
}

TEST(ScriptedPlayer, OnlyTheTappingKindsChangeTheCharacter) {
    const auto idle = PlayNewGame(PlayStyle::Idle, 1, 2);
    const auto starter = PlayNewGame(PlayStyle::Starter, 1, 2);
    const auto casual = PlayNewGame(PlayStyle::Casual, 1, 2);
    EXPECT_EQ(idle.facts.statUses + idle.facts.crafts + idle.facts.equips, 0);
    EXPECT_EQ(starter.facts.statUses, 1) << "the starting item, once";
    EXPECT_EQ(starter.facts.crafts, 0);
    // The starting item raises attack and defence for good; the casual player also crafts from the
    // first drops.
    EXPECT_GT(starter.rows.back().defense, idle.rows.back().defense);
    EXPECT_GT(casual.facts.crafts, 0);
    EXPECT_GE(casual.rows.back().defense, starter.rows.back().defense);
}

}  // namespace
