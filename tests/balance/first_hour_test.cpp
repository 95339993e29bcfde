// The first hour of a new game, played by scripted players on three seeds, against what the shipped
// tables are meant to make of it. Slow (an hour of frames per game): its own label, `balance`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "game/data/max.h"
#include "game/progression/prestige.h"
#include "game/progression/prestige_stat.h"
#include "tests/support/case_names.h"
#include "tests/support/scripted_player.h"

namespace {

using test_support::PlayedGame;
using test_support::PlayRow;
using test_support::PlayStyle;

constexpr int kHour = 60;

struct Case {
    std::string name;
    PlayStyle style;
    std::uint32_t seed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"idle_seed_1", PlayStyle::Idle, 1},       {"idle_seed_2", PlayStyle::Idle, 2},
    {"idle_seed_3", PlayStyle::Idle, 3},       {"casual_seed_1", PlayStyle::Casual, 1},
    {"casual_seed_2", PlayStyle::Casual, 2},   {"casual_seed_3", PlayStyle::Casual, 3},
    {"engaged_seed_1", PlayStyle::Engaged, 1}, {"engaged_seed_2", PlayStyle::Engaged, 2},
    {"engaged_seed_3", PlayStyle::Engaged, 3},
};

const PlayRow& at(const PlayedGame& g, int minute) {
    return g.rows.at(std::size_t(std::clamp(minute, 1, int(g.rows.size())) - 1));
}

// The first stretch of 20 minutes in which the furthest stage stood still while more than 300 units
// of materials lay in the bag the whole time; -1 when there is none.
int stalledStretch(const PlayedGame& g) {
    for (int from = 1; from + 20 <= int(g.rows.size()); ++from) {
        if (at(g, from + 20).stageMax > at(g, from).stageMax) continue;
        bool piled = true;
        for (int m = from; m <= from + 20; ++m) piled = piled && at(g, m).materials > 300;
        if (piled) return from;
    }
    return -1;
}

// Levels of one prestige stat that `points` buy, from none.
int levelsBought(std::int64_t points) {
    int levels = 0;
    while (points >= PrestigeStat::Price(levels)) points -= PrestigeStat::Price(levels++);
    return levels;
}

class FirstHour : public ::testing::TestWithParam<Case> {};

TEST_P(FirstHour, MeetsTheTargetsOfItsKindOfPlayer) {
    const Case& c = GetParam();
    const PlayedGame g = test_support::PlayNewGame(c.style, c.seed, kHour);
    ASSERT_EQ(int(g.rows.size()), kHour);
    std::printf("%s (seed %u)\n%s", c.name.c_str(), unsigned(c.seed), g.table.c_str());
    const auto& f = g.facts;
    std::printf(
        "boss at 50: first %.0f s, tries %d, cleared %.0f s; crafts %d, uses %d, equips %d, discards %d, "
        "potions %d, machine runs %d, cards %d, skills %d, quests %d, daily %d, playtime %d, "
        "stat cap refusals %d, prestige points %d\n",
        f.bossFirstSeen, f.bossTries, f.bossCleared, f.crafts, f.statUses, f.equips, f.discards, f.potions,
        f.machineRuns, f.cardsDrawn, f.skillsUnlocked, f.questClaims, f.dailyClaims, f.playtimeClaims,
        f.statCapRefusals, g.prestigePoints);
    std::printf("bag: %s\nmade:", g.bag.c_str());
    for (const auto& [id, n] : f.made) std::printf(" %dx%d", id, n);
    std::printf("\nused:");
    for (const auto& [id, n] : f.used) std::printf(" %dx%d", id, n);
    std::printf("\n");
    const PlayRow& end = at(g, kHour);

    // Nothing a still-progressing player gathers turns useless, and no reward bounces off the cash limit.
    EXPECT_EQ(f.statCapRefusals, 0) << "a stat item was made or dropped past its cap";
    EXPECT_EQ(f.cashFullRefusals, 0);

    switch (c.style) {
        case PlayStyle::Idle:
        case PlayStyle::Starter:
            // The formulas alone: without a tap the character stalls where defence is first needed.
            EXPECT_LE(end.stageMax, 10);
            EXPECT_EQ(end.cashSpent, 0);
            break;
        case PlayStyle::Casual:
            EXPECT_GE(at(g, 10).stageMax, 25) << "the machines open within the first ten minutes";
            EXPECT_EQ(stalledStretch(g), -1) << "twenty minutes without a new furthest stage over unused materials";
            EXPECT_GE(end.stageMax, 40);
            break;
        case PlayStyle::Engaged: {
            ASSERT_GE(f.bossFirstSeen, 0) << "the stage-50 boss is reached within the hour";
            EXPECT_GE(f.bossFirstSeen, 15 * 60.0);
            EXPECT_LE(f.bossFirstSeen, 40 * 60.0);
            EXPECT_GE(f.bossTries, 2) << "the first fight with the boss is lost";
            EXPECT_LE(end.stageMax, 120);
            // A prestige now is open and pays for several levels of a prestige stat (a few percent of
            // attack, say), which the next run shows from its first stage.
            EXPECT_GE(end.stageMax, Prestige::kMinStage);
            EXPECT_GE(levelsBought(Prestige::PointsForStage(end.stageMax)), 5);
            // Cash: two card draws and a skill.
            EXPECT_GE(end.cashEarned, 300);
            EXPECT_GE(f.cardsDrawn, 2);
            EXPECT_GE(f.skillsUnlocked, 1);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstHour, ::testing::ValuesIn(kCases), test_support::CaseName());

// The tutorial's first step, using the starting item, must carry a new player past the stage where
// the untouched character stalls.
TEST(FirstHourStarter, UsingTheStartingItemCarriesPastStageSeven) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const PlayedGame g = test_support::PlayNewGame(PlayStyle::Starter, seed, 10);
        EXPECT_GT(at(g, 10).stageMax, 7) << "seed " << seed << "\n" << g.table;
    }
}

}  // namespace
