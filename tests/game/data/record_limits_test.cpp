/*
 * These tests check the pass that fits a save record to the game's limits and reports what it
 * changed. Numbers outside their range are moved to the nearest bound and listed as clamped; list
 * entries that cannot be valid are removed and listed as dropped. Most tests start from one record
 * that needs no correction, spoil one thing in it, run the pass and compare both the record and
 * the report. That baseline must stay free of corrections, or the tests that expect exactly one
 * report line fail.
 */
#include "game/data/record_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/max.h"

namespace {

// Makes a list entry with just the id and quantity set; the other members keep their defaults.
std::shared_ptr<ItemInfo> stack(int id, int quantity) {
    auto e = std::make_shared<ItemInfo>();
    e->id = id;
    e->quantity = quantity;
    return e;
}

// A record as the game writes it in the middle of play: every member inside its range.
SaveData playedRecord() {
    SaveData d;
    // Many values sit exactly on a bound, such as prestige, slot, cash, ticket 10, tutorial 3 and
    // playtime 1440, so a limit that is one too strict shows up as an unwanted correction. The
    // experience of 5000000000 does not fit 32 bits and must survive too.
    d.stat_Lv = 37, d.stat_Exp = 5000000000LL, d.stat_Hp = 640, d.stat_Mp = 1000;
    d.stat_Attack = Max::stat_ItemUse, d.stat_Defense = 12;
    d.stage = 812, d.stageMax = 903, d.stageMaxPrestige = 500, d.prestige = Max::prestige, d.prestigeCount = 3;
    d.stat_DamagePrestige = 123456;
    d.slot = Max::slot, d.stack = 0, d.cash = Max::cash, d.cash_Check = Max::cash, d.ticket = 10;
    d.dailyReward_Day = 6, d.dailyReward_Check = 1, d.playtime = 1440, d.tutorial = 3, d.totalPlaytime = 99999;
    d.itemInfo = {stack(2000000, 1), stack(3000000, 500)};
    // The two worn items must be of different kinds. 1000004 counts as the same kind as 1000001,
    // so such a pair here would lose its second entry.
    d.equipmentInfo = {stack(1000001, 1), stack(1090004, 1)};
    // The table cases below index into these lists, machineInfo up to [1] and the others at [0],
    // so shortening a list breaks them.
    d.machineInfo = {std::make_shared<MachineInfo>(1, 9, 9, true, 100),
                     std::make_shared<MachineInfo>(2, 0, 0, false, 0)};
    d.machineListInfo = {std::make_shared<MachineListInfo>(1, 4, 0, 6, true)};
    d.cardInfo = {std::make_shared<CardInfo>()};
    d.cardInfo[0]->id = 7, d.cardInfo[0]->lv = 5;
    d.itemBookInfo = {std::make_shared<ItemBookInfo>(1000001, 100)};
    d.skillInfo = {std::make_shared<SkillInfo>(2, 25)};
    d.questInfo = {std::make_shared<QuestInfo>(4, 17, true)};
    return d;
}

// Gives the whole record as text, so that one string comparison covers every member the writer
// puts out.
std::string written(const SaveData& d) {
    std::string out;
    WriteSaveJson(d, d.itemInfo, out);
    return out;
}

// Checks the report and the record separately: an empty report alone would not reveal a value that
// was changed silently.
TEST(RecordLimits, ARecordTheGameWroteComesThroughUnchanged) {
    SaveData d = playedRecord();
    const std::string before = written(d);
    const RecordCorrections fixed = FitRecordToLimits(d);
    // The message is evaluated only on failure, when at least one of the two lists has an entry,
    // so indexing the chosen list at 0 is valid.
    EXPECT_TRUE(fixed.empty()) << (fixed.clamped.empty() ? fixed.dropped[0] : fixed.clamped[0]);
    EXPECT_EQ(written(d), before);
}

TEST(RecordLimits, AFreshRecordGetsTheLowestLevelAndStage) {
    SaveData d;  // what "{}" reads as
    const RecordCorrections fixed = FitRecordToLimits(d);
    EXPECT_EQ(d.stat_Lv, 1);
    EXPECT_EQ(d.stage, 1);
    EXPECT_EQ(d.stageMax, 1);
    // Exactly three lines: level, stage and furthest stage start at 0 but have a minimum of 1. The
    // other defaults must already be within their limits.
    EXPECT_EQ(fixed.clamped.size(), 3u);
    EXPECT_TRUE(fixed.dropped.empty());
}

// One out-of-range value and its expected correction. Functions set and read it because the
// members differ in type and some lie inside list entries; long long holds them all, including a
// prestige of 5000000000.
struct ClampCase {
    const char* name;
    std::function<void(SaveData&)> set;
    std::function<long long(const SaveData&)> get;
    long long expected;
    const char* line;  // the start of the one log line
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// Each case may break only one rule, since the test expects a single report line. Level101
// therefore also sets the experience to 0: at level 100 the experience has to be 0, so the
// baseline's 5000000000 would add a second line. ExperienceAtTheTopLevel tests that very rule,
// with 55 becoming 0. Bounds are mostly tried one step outside, such as 10001 for a highest stage
// of 10000.
std::vector<ClampCase> clampCases() {
    return {
        {"SlotAtIntMax", [](SaveData& d) { d.slot = 2147483647; }, [](const SaveData& d) { return d.slot; }, 20,
         "'slot' 2147483647 became 20"},
        {"StackAtIntMax", [](SaveData& d) { d.stack = 2147483647; }, [](const SaveData& d) { return d.stack; }, 20,
         "'stack' 2147483647 became 20"},
        {"NegativeSlot", [](SaveData& d) { d.slot = -3; }, [](const SaveData& d) { return d.slot; }, 0,
         "'slot' -3 became 0"},
        {"LevelZero", [](SaveData& d) { d.stat_Lv = 0; }, [](const SaveData& d) { return d.stat_Lv; }, 1,
         "'stat_Lv' 0 became 1"},
        {"Level101", [](SaveData& d) { d.stat_Lv = 101, d.stat_Exp = 0; }, [](const SaveData& d) { return d.stat_Lv; },
         100, "'stat_Lv' 101 became 100"},
        {"ExperienceAtTheTopLevel", [](SaveData& d) { d.stat_Lv = 100, d.stat_Exp = 55; },
         [](const SaveData& d) { return d.stat_Exp; }, 0, "'stat_Exp' 55 became 0"},
        {"NegativeExperience", [](SaveData& d) { d.stat_Exp = -1; }, [](const SaveData& d) { return d.stat_Exp; }, 0,
         "'stat_Exp' -1 became 0"},
        {"CashAboveTheLimit", [](SaveData& d) { d.cash = 100000; }, [](const SaveData& d) { return d.cash; }, 99999,
         "'cash' 100000 became 99999"},
        {"ItsCopyToo", [](SaveData& d) { d.cash_Check = 2147483647; }, [](const SaveData& d) { return d.cash_Check; },
         99999, "'cash_Check' 2147483647 became 99999"},
        {"NegativeCash", [](SaveData& d) { d.cash = -30; }, [](const SaveData& d) { return d.cash; }, 0,
         "'cash' -30 became 0"},
        {"StageAboveTheLast", [](SaveData& d) { d.stage = 10001; }, [](const SaveData& d) { return d.stage; }, 10000,
         "'stage' 10001 became 10000"},
        {"FurthestStageZero", [](SaveData& d) { d.stageMax = 0; }, [](const SaveData& d) { return d.stageMax; }, 1,
         "'stageMax' 0 became 1"},
        {"TicketsAboveTheAllowance", [](SaveData& d) { d.ticket = 11; }, [](const SaveData& d) { return d.ticket; }, 10,
         "'ticket' 11 became 10"},
        {"TutorialPastTheEnd", [](SaveData& d) { d.tutorial = 4; }, [](const SaveData& d) { return d.tutorial; }, 3,
         "'tutorial' 4 became 3"},
        {"PlaytimeAboveADay", [](SaveData& d) { d.playtime = 1441; }, [](const SaveData& d) { return d.playtime; },
         1440, "'playtime' 1441 became 1440"},
        {"PrestigeAboveTheLimit", [](SaveData& d) { d.prestige = 5000000000LL; },
         [](const SaveData& d) { return d.prestige; }, 999999999, "'prestige' 5000000000 became 999999999"},
        {"HitPointsAboveAnyMaximum", [](SaveData& d) { d.stat_Hp = 2147483647; },
         [](const SaveData& d) { return d.stat_Hp; }, 1000, "'stat_Hp' 2147483647 became 1000"},
        {"NegativeBasePoints", [](SaveData& d) { d.stat_CritRate = -8; },
         [](const SaveData& d) { return d.stat_CritRate; }, 0, "'stat_CritRate' -8 became 0"},
        {"NegativePrestigeLevel", [](SaveData& d) { d.stat_HpMaxPrestige = -1; },
         [](const SaveData& d) { return d.stat_HpMaxPrestige; }, 0, "'stat_HpMaxPrestige' -1 became 0"},
        {"MachineTimeLevel", [](SaveData& d) { d.machineInfo[1]->time = 10; },
         [](const SaveData& d) { return d.machineInfo[1]->time; }, 9, "'machineInfo[].time' 10 became 9"},
        {"NegativeQueuedRuns", [](SaveData& d) { d.machineListInfo[0]->count = -5; },
         [](const SaveData& d) { return d.machineListInfo[0]->count; }, 0, "'machineListInfo[].count' -5 became 0"},
        {"CardLevelSix", [](SaveData& d) { d.cardInfo[0]->lv = 6; },
         [](const SaveData& d) { return d.cardInfo[0]->lv; }, 5, "'cardInfo[].lv' 6 became 5"},
        {"SkillLevelZero", [](SaveData& d) { d.skillInfo[0]->lv = 0; },
         [](const SaveData& d) { return d.skillInfo[0]->lv; }, 1, "'skillInfo[].lv' 0 became 1"},
        {"ItemBookPastComplete", [](SaveData& d) { d.itemBookInfo[0]->count = 101; },
         [](const SaveData& d) { return d.itemBookInfo[0]->count; }, 100, "'itemBookInfo[].count' 101 became 100"},
    };
}

class RecordClamp : public ::testing::TestWithParam<ClampCase> {};
// For SlotAtIntMax the slot goes from 20 to 2147483647, the pass brings it back to 20 and reports
// one clamped line and no dropped one. Running the pass again must find nothing, so a correction
// may not itself produce a value that breaks another limit.
TEST_P(RecordClamp, MovesTheValueIntoItsRangeAndSaysSoOnce) {
    const auto& c = GetParam();
    SaveData d = playedRecord();
    c.set(d);
    const RecordCorrections fixed = FitRecordToLimits(d);
    EXPECT_EQ(c.get(d), c.expected);
    ASSERT_EQ(fixed.clamped.size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a prefix test; the
    // line may go on after the expected text.
    EXPECT_EQ(fixed.clamped[0].rfind(c.line, 0), 0u) << fixed.clamped[0];
    EXPECT_TRUE(fixed.dropped.empty());
    EXPECT_TRUE(FitRecordToLimits(d).empty()) << "a fitted record needs no second pass";
}
INSTANTIATE_TEST_SUITE_P(Table, RecordClamp, ::testing::ValuesIn(clampCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordLimits, ManyValuesOfOneKindMakeOneLine) {
    SaveData d;
    // Raises the three members whose default of 0 is below their minimum; otherwise their lines
    // would join the one expected here.
    d.stat_Lv = d.stage = d.stageMax = 1;
    // All 500 cards get level 9, above the maximum of 5. The report must stay at one line with a
    // count, however long the list is.
    for (int i = 0; i < 500; ++i) d.cardInfo.push_back(std::make_shared<CardInfo>()), d.cardInfo.back()->lv = 9;
    const RecordCorrections fixed = FitRecordToLimits(d);
    ASSERT_EQ(fixed.clamped.size(), 1u);
    EXPECT_EQ(fixed.clamped[0], "'cardInfo[].lv' 9 became 5 (500 values)");
}

// One spoiled list and what has to remain of both lists. Unlike in the clamp cases, line is the
// complete text of the report entry.
struct DropCase {
    const char* name;
    std::function<void(SaveData&)> set;
    std::vector<int> inventory;  // ids left, in order
    std::vector<int> worn;
    const char* line;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Removals are grouped by list and reason: the line gives the count, with singular or plural
// wording, and the id of the first entry removed. In SecondWornItemOfAKind the earlier item stays
// and the later one goes, so 1000001 is kept and 1000004 dropped. WornPotion puts the wrong item
// first, to show that the valid ones behind it are kept.
std::vector<DropCase> dropCases() {
    return {
        {"NegativeQuantity",
         [](SaveData& d) { d.itemInfo.insert(d.itemInfo.begin() + 1, stack(3000003, -4)); },
         {2000000, 3000000},
         {1000001, 1090004},
         "1 entry of 'itemInfo' without a positive quantity (the first of item 3000003)"},
        {"EmptyStacks",
         [](SaveData& d) {
             // A quantity of 0 is refused just like a negative one. The last value is the smallest
             // int, written as a subtraction because 2147483648 by itself does not fit an int.
             // Item 1 comes first in the list, so it is the one the report names.
             d.itemInfo = {stack(1, 0), stack(2000000, 1), stack(2, -2147483647 - 1)};
         },
         {2000000},
         {1000001, 1090004},
         "2 entries of 'itemInfo' without a positive quantity (the first of item 1)"},
        {"SecondWornItemOfAKind",
         [](SaveData& d) { d.equipmentInfo.push_back(stack(1000004, 1)); },
         {2000000, 3000000},
         {1000001, 1090004},
         "1 entry of 'equipmentInfo' of a kind already worn (the first of item 1000004)"},
        {"WornPotion",
         [](SaveData& d) { d.equipmentInfo.insert(d.equipmentInfo.begin(), stack(2010000, 1)); },
         {2000000, 3000000},
         {1000001, 1090004},
         "1 entry of 'equipmentInfo' that is no equipment (the first of item 2010000)"},
        {"WornWithNegativeQuantity",
         [](SaveData& d) { d.equipmentInfo[0]->quantity = -1; },
         {2000000, 3000000},
         {1090004},
         "1 entry of 'equipmentInfo' without a positive quantity (the first of item 1000001)"},
    };
}

// Keeps list order and duplicates, so comparing the result also catches entries that were
// reordered or left in twice.
std::vector<int> ids(const ItemList& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e->id);
    return out;
}

class RecordDrop : public ::testing::TestWithParam<DropCase> {};
// Both lists are compared in every case, so a removal from one must not touch the other. For
// NegativeQuantity the inventory is 2000000, 3000003, 3000000 before the pass and 2000000, 3000000
// after it, with the worn items as they were.
TEST_P(RecordDrop, LeavesOutWhatCannotBeValidAndKeepsTheOrderOfTheRest) {
    const auto& c = GetParam();
    SaveData d = playedRecord();
    c.set(d);
    const RecordCorrections fixed = FitRecordToLimits(d);
    EXPECT_EQ(ids(d.itemInfo), c.inventory);
    EXPECT_EQ(ids(d.equipmentInfo), c.worn);
    ASSERT_EQ(fixed.dropped.size(), 1u);
    EXPECT_EQ(fixed.dropped[0], c.line);
}
INSTANTIATE_TEST_SUITE_P(Table, RecordDrop, ::testing::ValuesIn(dropCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
