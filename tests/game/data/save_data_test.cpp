/*
 * Checks the writer and the reader of the save record's JSON text. Records built in memory are
 * written and compared with a stored file, with expected fragments, or with what the reader makes
 * of the text. Reading fails in two ways: text that is not a readable JSON object is refused as a
 * whole and leaves the target untouched, while a member of the wrong type is skipped, noted and
 * left at its fresh value. Ill-formed UTF-8 is replaced on writing but refused on reading.
 */
#include "game/data/save_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "tests/support/case_names.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which the exact comparison needs. A file that
// cannot be opened yields an empty string, not an error, so the caller has to check for that.
std::string fixture(const char* name) {
    std::ifstream in(std::string(VELLUM_SOURCE_DIR) + "/tests/fixtures/save/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every member set to something other than its fresh value, lists with two elements where the
// order could go wrong, 64-bit values above 2^31 and non-ASCII texts.
SaveData fullRecord() {
    SaveData d;
    int v = 1;
    // Going through pointers gives each int its own multiple of 7 (stat_Lv gets 7, stat_Hp 14,
    // stat_Mp 21), so a value that lands in another member shows up. A new int member of the
    // record has to be added to this list to be covered.
    for (int* f : {&d.stat_Lv,
                   &d.stat_Hp,
                   &d.stat_Mp,
                   &d.stat_Attack,
                   &d.stat_Defense,
                   &d.stat_HitRate,
                   &d.stat_HpMax,
                   &d.stat_MpMax,
                   &d.stat_CritRate,
                   &d.stat_CritDamage,
                   &d.stat_Damage,
                   &d.stat_SkillDamage,
                   &d.stat_NormalMonsterDamage,
                   &d.stat_BossMonsterDamage,
                   &d.stat_IgnoreDef,
                   &d.stat_AttackSpeed,
                   &d.stat_MoveSpeed,
                   &d.stat_BulletSpeed,
                   &d.stat_Avoid,
                   &d.stat_ExpRate,
                   &d.stat_Drop,
                   &d.stat_SlowResist,
                   &d.stat_StageForce_1,
                   &d.stage,
                   &d.stageMax,
                   &d.stageMaxPrestige,
                   &d.prestigeCount,
                   &d.stat_AttackPrestige,
                   &d.stat_DefensePrestige,
                   &d.stat_HitRatePrestige,
                   &d.stat_HpMaxPrestige,
                   &d.stat_MpMaxPrestige,
                   &d.stat_CritDamagePrestige,
                   &d.stat_DamagePrestige,
                   &d.stat_SkillDamagePrestige,
                   &d.stat_NormalMonsterDamagePrestige,
                   &d.stat_BossMonsterDamagePrestige,
                   &d.stat_IgnoreDefPrestige,
                   &d.stat_SlowResistPrestige,
                   &d.stat_StageForce_1Prestige,
                   &d.potionHP,
                   &d.potionMP,
                   &d.slot,
                   &d.stack,
                   &d.cash,
                   &d.cash_Check,
                   &d.ticket,
                   &d.dailyReward_Day,
                   &d.dailyReward_Check,
                   &d.playtime,
                   &d.tutorial,
                   &d.totalPlaytime})
        *f = v++ * 7;
    // This and the next assignment replace values given by the loop, so they have to come after
    // it.
    d.stat_Defense = -5;         // negative ints are legal
    d.stat_Attack = 2147483647;  // int limits round-trip
    d.stat_Exp = 5000000000LL;   // above 2^31
    // The smallest 64-bit value is spelled as a subtraction because 9223372036854775808 does not
    // fit a signed 64-bit literal, and the minus sign would only be applied afterwards.
    d.prestige = -9223372036854775807LL - 1;
    d.itemInfo = {std::make_shared<ItemInfo>(ItemInfo()), std::make_shared<ItemInfo>()};
    d.itemInfo[0]->id = 2000000, d.itemInfo[0]->quantity = 3;
    d.itemInfo[1]->id = 3000004, d.itemInfo[1]->quantity = 500;
    d.equipmentInfo = {std::make_shared<ItemInfo>()};
    d.equipmentInfo[0]->id = 1050000, d.equipmentInfo[0]->quantity = 1;
    // The two entries differ in every field, so elements or fields that change places are noticed.
    d.machineInfo = {std::make_shared<MachineInfo>(7, 3, 4, true, 2), std::make_shared<MachineInfo>(8, 0, 1, false, 9)};
    d.machineListInfo = {std::make_shared<MachineListInfo>(7, 5, 33, 6, true)};
    d.cardInfo = {std::make_shared<CardInfo>(), std::make_shared<CardInfo>()};
    d.cardInfo[0]->id = 11, d.cardInfo[0]->lv = 3;
    d.cardInfo[1]->id = 12, d.cardInfo[1]->lv = 5;
    d.itemBookInfo = {std::make_shared<ItemBookInfo>(1000001, 100)};
    d.skillInfo = {std::make_shared<SkillInfo>(2, 25)};
    d.questInfo = {std::make_shared<QuestInfo>(4, 17, true)};
    d.rankCheck = true;
    // One name holds multi-byte characters that are written as they are, the other a quote, a
    // backslash and a tab that need escaping.
    d.rankInfo = {std::make_shared<RankInfo>("\xEC\x9A\xA9\xEC\x82\xAC \xC3\x89lodie", 9876),
                  std::make_shared<RankInfo>("quote\" back\\slash\ttab", 1)};
    d.loginTime_Hour = "2024-05-01 10:30:00";
    d.loginTime_Day = "2024-05-01 00:00:00";
    // The literal is split because a hex escape takes as many hex digits as follow: joined, \xA9
    // would swallow the 'e' of "ek".
    d.loginTime_Week =
        "w\xC3\xA9"
        "ek";
    d.ad_Time = {std::make_shared<AdInfo>(1, "2024-05-01 10:31:02")};
    // Deliberately out of numeric order, so that sorting the list on the way would be noticed.
    d.playtimeClear = {1, 3, 2};
    d.tutorialEnd = true;
    d.review = true;
    return d;
}

// Passes the record's own stacks as the separate list argument, so a text written from a record
// can be compared with one written after reading it back.
std::string written(const SaveData& d) {
    std::string out;
    WriteSaveJson(d, d.itemInfo, out);
    return out;
}

TEST(SaveJson, NewGameTextIsExactlyTheGoldenOne) {
    SaveData d;
    // Only the members that differ from a fresh SaveData are set; the rest of the text shows the
    // fresh values.
    d.stat_Lv = 1, d.stat_Hp = 10, d.stat_Mp = 10, d.stage = 1, d.stageMax = 1;
    d.itemInfo = {std::make_shared<ItemInfo>()};
    d.itemInfo[0]->id = 2000000, d.itemInfo[0]->quantity = 1;
    std::string golden = fixture("new_game.json");
    // Tells a missing fixture file apart from a wrong text.
    ASSERT_FALSE(golden.empty());
    // Compares byte for byte, so member order, spacing and number format all count.
    EXPECT_EQ(written(d), golden);
}

TEST(SaveJson, FullRecordRoundTripsMemberForMember) {
    const SaveData original = fullRecord();
    const std::string text = written(original);

    SaveData back;
    std::string error;
    ASSERT_TRUE(ReadSaveJson(text, back, error)) << error;
    // Comparing the two texts covers whatever the writer emits without an equality operator for
    // the record. It cannot notice a member the writer leaves out or writes wrongly both times,
    // hence the direct checks below.
    EXPECT_EQ(written(back), text);  // every member, list and element survived in order

    EXPECT_EQ(back.stat_Exp, 5000000000LL);
    EXPECT_EQ(back.prestige, original.prestige);
    EXPECT_EQ(back.stat_Attack, 2147483647);
    EXPECT_EQ(back.stat_Defense, -5);
    EXPECT_EQ(back.cash_Check, original.cash_Check);
    // An assertion, because the lines after it index into the list and must not run if it is too
    // short.
    ASSERT_EQ(back.rankInfo.size(), 2u);
    EXPECT_EQ(back.rankInfo[0]->names, original.rankInfo[0]->names);
    EXPECT_EQ(back.rankInfo[1]->names, "quote\" back\\slash\ttab");
    EXPECT_EQ(back.loginTime_Week, original.loginTime_Week);
    EXPECT_EQ(back.playtimeClear, (std::vector<int>{1, 3, 2}));
    ASSERT_EQ(back.machineInfo.size(), 2u);
    EXPECT_TRUE(back.machineInfo[0]->auto_);
    EXPECT_EQ(back.machineInfo[1]->lockCount, 9);
    ASSERT_EQ(back.itemInfo.size(), 2u);
    EXPECT_EQ(back.itemInfo[1]->quantity, 500);
    EXPECT_EQ(back.itemInfo[0]->itemDB, nullptr);  // links are never stored
    EXPECT_EQ(back.cardInfo[1]->lv, 5);
}

TEST(SaveJson, ListElementsKeepTheirDeclaredMemberOrderAndRawUtf8) {
    const std::string text = written(fullRecord());
    for (const char* part : {
             R"("itemInfo":[{"id":2000000,"quantity":3},{"id":3000004,"quantity":500}],"slot":)",
             R"("machineInfo":[{"id":7,"time":3,"quantity":4,"auto":true,"lockCount":2},)",
             R"("machineListInfo":[{"id":7,"count":5,"time":33,"quantity":6,"auto":true}])",
             R"("questInfo":[{"id":4,"count":17,"clear":true}])",
             R"("ad_Time":[{"num":1,"time":"2024-05-01 10:31:02"}])",
             R"("stat_Exp":5000000000,)",
             "\"names\":\"\xEC\x9A\xA9\xEC\x82\xAC \xC3\x89lodie\",\"stage\":9876",
             R"("names":"quote\" back\\slash\ttab")",
         })
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// The text mixes several liberties: an unknown member with nested content comes first, cash stands
// before stat_Lv, the first stack has quantity before id, and the second stack is an empty object.
TEST(SaveJson, ReadingMatchesByNameIgnoresUnknownAndKeepsFreshForMissing) {
    SaveData d;
    std::string error;
    ASSERT_TRUE(ReadSaveJson(
        R"({"future":{"x":[1,2]},"cash":12,"stat_Lv":3,"itemInfo":[{"quantity":4,"id":5,"extra":"x"},{}],"rankCheck":true})",
        d, error))
        << error;
    EXPECT_EQ(d.stat_Lv, 3);
    EXPECT_EQ(d.cash, 12);
    // Missing from the text even though its name begins like "cash", so it must stay at 0.
    EXPECT_EQ(d.cash_Check, 0);
    EXPECT_TRUE(d.rankCheck);
    EXPECT_TRUE(d.loginTime_Day.empty());
    EXPECT_TRUE(d.cardInfo.empty());
    ASSERT_EQ(d.itemInfo.size(), 2u);
    EXPECT_EQ(d.itemInfo[0]->id, 5);
    EXPECT_EQ(d.itemInfo[0]->quantity, 4);
    // The empty object still makes an element, with the fresh id 0; it is not dropped.
    EXPECT_EQ(d.itemInfo[1]->id, 0);
}

struct Unreadable {
    const char* name;
    const char* json;
};
void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }
// "[1,2,3]" and "5" are valid JSON but not objects. In the last text the byte C3 announces a
// two-byte character, and 28 cannot be its second byte.
const Unreadable kUnreadable[] = {
    {"NotJson", "{\"stat_Lv\":1"},
    {"Array", "[1,2,3]"},
    {"Number", "5"},
    {"Empty", ""},
    {"InvalidUtf8InText", "{\"loginTime_Day\":\"\xC3\x28\"}"},
};

class SaveJsonRefuses : public ::testing::TestWithParam<Unreadable> {};
TEST_P(SaveJsonRefuses, SaysWhyAndLeavesTheTargetAlone) {
    SaveData d;
    // Values a fresh record does not have: if the reader cleared or partly filled the target
    // before failing, the 77 or the single stack would be lost.
    d.stat_Lv = 77;
    d.itemInfo = {std::make_shared<ItemInfo>()};
    std::string error;
    EXPECT_FALSE(ReadSaveJson(GetParam().json, d, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(d.stat_Lv, 77);
    EXPECT_EQ(d.itemInfo.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Table, SaveJsonRefuses, ::testing::ValuesIn(kUnreadable), test_support::CaseName());

// A member of the wrong type is read as if it were missing; the members around it still load.
struct SkippedCase {
    const char* name;
    const char* members;  // placed between "stat_Lv":7 and "cash":12
    const char* skipped;  // the member the note names
    // Looks at the affected member only; the test itself checks the neighbours stat_Lv and cash
    // for every case.
    std::function<void(const SaveData&)> check;
};
void PrintTo(const SkippedCase& c, std::ostream* os) { *os << c.name; }

std::vector<SkippedCase> skippedCases() {
    // The range cases sit one step outside the limits: 2147483648 is the int maximum plus 1. A
    // lockCount of 4294967296 is 2^32, which cut to 32 bits would be 0, the same as the fresh
    // value, so there the note is what proves the refusal. A whole number written as 1.0 is
    // refused as an integer too.
    return {
        {"IntAsText", R"("stage":"9")", "stage", [](const SaveData& d) { EXPECT_EQ(d.stage, 0); }},
        {"IntAsFloat", R"("slot":1.0)", "slot", [](const SaveData& d) { EXPECT_EQ(d.slot, 0); }},
        {"IntAboveRange", R"("stage":2147483648)", "stage", [](const SaveData& d) { EXPECT_EQ(d.stage, 0); }},
        {"IntBelowRange", R"("ticket":-2147483649)", "ticket", [](const SaveData& d) { EXPECT_EQ(d.ticket, 0); }},
        {"LongAboveRange", R"("stat_Exp":9223372036854775808)", "stat_Exp",
         [](const SaveData& d) { EXPECT_EQ(d.stat_Exp, 0); }},
        {"BoolAsInt", R"("review":1)", "review", [](const SaveData& d) { EXPECT_FALSE(d.review); }},
        {"TextAsNull", R"("loginTime_Hour":null)", "loginTime_Hour",
         [](const SaveData& d) { EXPECT_EQ(d.loginTime_Hour, ""); }},
        {"ListAsObject", R"("cardInfo":{"id":1,"lv":2})", "cardInfo",
         [](const SaveData& d) { EXPECT_TRUE(d.cardInfo.empty()); }},
        {"ListAsInt", R"("itemInfo":[{"id":[2000000],"quantity":3}])", "itemInfo[0].id",
         [](const SaveData& d) {
             // An assertion inside the lambda leaves only the lambda, which is enough to keep the
             // indexing below from running on an empty list.
             ASSERT_EQ(d.itemInfo.size(), 1u);
             EXPECT_EQ(d.itemInfo[0]->id, 0);
             EXPECT_EQ(d.itemInfo[0]->quantity, 3);
         }},
        {"NullElementIsLeftOut", R"("itemInfo":[null,{"id":5,"quantity":2}])", "itemInfo[0]",
         [](const SaveData& d) {
             // Only the null is dropped, so the element at position 1 of the text ends up at
             // position 0 of the list, while the note still names position 0 of the text.
             ASSERT_EQ(d.itemInfo.size(), 1u);
             EXPECT_EQ(d.itemInfo[0]->id, 5);
         }},
        {"ElementMemberType", R"("itemInfo":[{"id":1,"quantity":3},{"id":2,"quantity":"many"}])",
         "itemInfo[1].quantity",
         [](const SaveData& d) {
             // An element with one bad member is kept, unlike a null element: its id survives and
             // only the quantity falls back to 0.
             ASSERT_EQ(d.itemInfo.size(), 2u);
             EXPECT_EQ(d.itemInfo[0]->quantity, 3);
             EXPECT_EQ(d.itemInfo[1]->id, 2);
             EXPECT_EQ(d.itemInfo[1]->quantity, 0);
         }},
        {"RankNameNumber", R"("rankInfo":[{"names":5,"stage":4}])", "rankInfo[0].names",
         [](const SaveData& d) {
             ASSERT_EQ(d.rankInfo.size(), 1u);
             EXPECT_EQ(d.rankInfo[0]->stage, 4);
         }},
        {"IntListElementIsLeftOut", R"("playtimeClear":[1,"x",3])", "playtimeClear[1]",
         [](const SaveData& d) {
             // The note names position 1 of the text, although the loaded list closes the gap and
             // holds 3 there.
             EXPECT_EQ(d.playtimeClear, (std::vector<int>{1, 3}));
         }},
        {"NestedOutOfRange", R"("machineInfo":[{"id":4,"lockCount":4294967296}])", "machineInfo[0].lockCount",
         [](const SaveData& d) {
             ASSERT_EQ(d.machineInfo.size(), 1u);
             EXPECT_EQ(d.machineInfo[0]->id, 4);
             EXPECT_EQ(d.machineInfo[0]->lockCount, 0);
         }},
    };
}

class SaveJsonSkips : public ::testing::TestWithParam<SkippedCase> {};
TEST_P(SaveJsonSkips, TheBadMemberKeepsItsFreshValueAndTheRestLoads) {
    const auto& c = GetParam();
    // Good members stand on both sides of the bad one, so cash shows that reading went on after
    // it.
    const std::string json = std::string(R"({"stat_Lv":7,)") + c.members + R"(,"cash":12})";
    SaveData d;
    std::string error;
    std::vector<SkippedMember> skipped;
    ASSERT_TRUE(ReadSaveJson(json, d, error, &skipped)) << error;
    EXPECT_EQ(d.stat_Lv, 7);
    EXPECT_EQ(d.cash, 12);
    // One bad value must give exactly one note; the good members around it must give none.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].member, c.skipped);
    EXPECT_NE(DescribeSkipped(skipped[0]).find(std::string("'") + c.skipped + "'"), std::string::npos)
        << DescribeSkipped(skipped[0]);
    c.check(d);
}
INSTANTIATE_TEST_SUITE_P(Table, SaveJsonSkips, ::testing::ValuesIn(skippedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten thousand bad stacks are one note, so the log says it in one line.
TEST(SaveJson, BadEntriesOfOneListShareOneNote) {
    std::string json = R"({"itemInfo":[)";
    // The comma goes in front of each entry but the first, because JSON allows none after the
    // last.
    for (int i = 0; i < 10000; ++i) json += std::string(i ? "," : "") + R"({"id":1,"quantity":"x"})";
    json += R"(],"cardInfo":[{"lv":true}]})";
    SaveData d;
    std::string error;
    std::vector<SkippedMember> skipped;
    ASSERT_TRUE(ReadSaveJson(json, d, error, &skipped)) << error;
    // Notes are grouped by the path without its indexes, so the 10000 stacks share one and the
    // card gets its own.
    ASSERT_EQ(skipped.size(), 2u);
    // The note keeps the full path of the first bad entry, so the log still points at a concrete
    // place.
    EXPECT_EQ(skipped[0].member, "itemInfo[0].quantity");
    EXPECT_EQ(skipped[0].pattern, "itemInfo[].quantity");
    // The count includes the first entry, which is why the sentence below speaks of 9999 more.
    EXPECT_EQ(skipped[0].count, 10000);
    EXPECT_EQ(DescribeSkipped(skipped[0]),
              "member 'itemInfo[0].quantity' is not an integer (and 9999 more of 'itemInfo[].quantity')");
    EXPECT_EQ(skipped[1].member, "cardInfo[0].lv");
    // The stacks themselves stay in the list; only their quantity was skipped.
    EXPECT_EQ(d.itemInfo.size(), 10000u);
}

TEST(SaveJson, IllFormedTextIsWrittenAsReplacementAndStaysReadable) {
    SaveData d;
    d.loginTime_Week = "ok\xFF\xC3";  // a bare lead byte and a truncated sequence
    d.rankInfo = {std::make_shared<RankInfo>()};
    // The length is given because the text contains a NUL: 'a', 01, 1F, 00 and 'b' make five
    // bytes, and without it the string would stop after three.
    d.rankInfo[0]->names = std::string("a\x01\x1f\0b", 5);  // control characters, a NUL
    std::string text = written(d);
    SaveData back;
    std::string error;
    ASSERT_TRUE(ReadSaveJson(text, back, error)) << error;
    // Each of the two bad bytes gets its own replacement character U+FFFD, written as EF BF BD;
    // they are not merged into one.
    EXPECT_EQ(back.loginTime_Week, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    // Control characters are valid text once escaped, so they come back unchanged, the NUL
    // included.
    EXPECT_EQ(back.rankInfo[0]->names, std::string("a\x01\x1f\0b", 5));
}

TEST(RankInfo, NamesFromOutsideAreMadeValidOnTheWayIn) {
    // A valid name passes through the constructor untouched.
    EXPECT_EQ(RankInfo("\xED\x95\x9C\xEA\xB8\x80", 1).names, "\xED\x95\x9C\xEA\xB8\x80");
    EXPECT_EQ(RankInfo("x\xC0\xAFy", 1).names, "x\xEF\xBF\xBD\xEF\xBF\xBDy");  // overlong '/'
}

}  // namespace
