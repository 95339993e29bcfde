// A save skips the write when it finds the record unchanged, and finds that out without building
// the record's text. Whatever part of the record changes, and whoever changed it, the change must
// still reach the store: one case per kind of value the record holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "tests/game/data/data_fixture.h"

namespace {
using data_test::DataScene;
using data_test::testCipher;

// The change receives both objects because the stacks live in Item::itemInfo, while the other
// lists, numbers and texts changed here sit in the Database. The name also becomes part of the
// test name, so it keeps to letters, digits and underscores.
struct ChangeCase {
    const char* name;
    std::function<void(Database&, Item&)> change;
};
// GoogleTest finds this overload through the argument's type and prints the case name; without it
// a failure message would show the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class FilledRecord : public DataScene {
protected:
    // Deciphers the "data" entry of the last save back to JSON. A store without that entry gives
    // an empty text and an entry that cannot be deciphered gives a marker, so neither can be
    // mistaken for a record's text.
    std::string durableJson() const {
        auto it = store->lastSaved().find("data");
        if (it == store->lastSaved().end()) return {};
        return testCipher().DecryptString(std::get<std::string>(it->second)).value_or("<unreadable>");
    }
    // A record with something in every list, so every kind of value can be changed in place.
    void fillEveryList() {
        // The tests call start() before this and save once after it, so these entries already
        // belong to the stored record when the change under test is made.
        db->equipmentInfo.push_back(std::make_shared<ItemInfo>(1000001, 1));
        // The arguments are id, time, quantity, auto and lockCount. The auto switch starts off
        // because the cases that change it set it to true, which would otherwise be no change.
        db->machineInfo.push_back(std::make_shared<MachineInfo>(1, 2, 3, false, 4));
        // Here the order is id, count, time, quantity and auto, so this run has count 5, time 30
        // and quantity 2.
        db->machineListInfo.push_back(std::make_shared<MachineListInfo>(1, 5, 30, 2, false));
        auto card = std::make_shared<CardInfo>();
        card->id = 100, card->lv = 1;
        db->cardInfo.push_back(card);
        db->itemBookInfo.push_back(std::make_shared<ItemBookInfo>(1000001, 3));
        db->skillInfo.push_back(std::make_shared<SkillInfo>(1, 1));
        // Starts uncleared with count 0, so that setting clear to true, or count to 92, is a real
        // difference.
        db->questInfo.push_back(std::make_shared<QuestInfo>(1, 0, false));
        db->rankInfo.push_back(std::make_shared<RankInfo>("first player", 120));
        db->ad_Time.push_back(std::make_shared<AdInfo>(1, "2024-05-01 10:00:00"));
        // Two numbers are needed because one case overwrites playtimeClear[1].
        db->playtimeClear = {1, 2};
        // The text ends in '0', so the case that sets its last byte to '1' changes the content but
        // not the length.
        db->loginTime_Day = "2024-05-01 00:00:00";
        item->ItemPlus(3000000, 5);
    }
};

class SavedChange : public FilledRecord, public ::testing::WithParamInterface<ChangeCase> {};

// Saves a filled record, makes one change and saves again, counting the store's writes along the
// way. The count shows whether a write happened and the deciphered text shows what was written, so
// a write of stale content fails as surely as a missing one.
TEST_P(SavedChange, ReachesTheStoreAndTheNextSaveWritesNothing) {
    start();
    fillEveryList();
    // This save makes the filled record the stored state; the text and the count taken next are
    // the baseline for the later comparisons.
    ASSERT_TRUE(db->Save());
    const std::string before = durableJson();
    const std::size_t savesBefore = store->saveCount();
    // Save reports success even when it skips the write, so the return value alone cannot tell the
    // two apart and the count is checked as well.
    ASSERT_TRUE(db->Save());  // unchanged: no write
    EXPECT_EQ(store->saveCount(), savesBefore);

    GetParam().change(*db, *item);
    ASSERT_TRUE(db->Save());
    const std::string after = durableJson();
    EXPECT_NE(after, before) << "the change was not written";
    // Exactly one write is expected: none means the change was missed, and more than one means the
    // save was repeated.
    EXPECT_EQ(store->saveCount(), savesBefore + 1);

    // What was written is the record as it is now, and saving it again writes nothing more.
    std::string expected;
    // The stacks are passed separately because the live ones belong to the item store, not to the
    // Database object.
    WriteSaveJson(*db, item->itemInfo, expected);
    EXPECT_EQ(after, expected);
    // The write just made must have become the new state to compare with; if the older one were
    // kept, this call would write again.
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(store->saveCount(), savesBefore + 1);
}

// The cases aim at differences a careless comparison could miss. Adding 1 << 40 to stat_Exp leaves
// its low 32 bits as they were, "first playes" differs from "first player" in one byte at equal
// length, and swapping two stacks keeps the same elements in another order. Some go through an
// operation such as EarnCash or ItemPlus and others write the field directly, since a direct write
// gives no method the chance to note the change.
const ChangeCase kChanges[] = {
    {"level", [](Database& d, Item&) { d.stat_Lv += 1; }},
    {"experience_high_bits", [](Database& d, Item&) { d.stat_Exp += std::int64_t(1) << 40; }},
    {"hit_points", [](Database& d, Item&) { d.stat_Hp -= 1; }},
    {"cash_through_its_operation", [](Database& d, Item&) { d.EarnCash(1); }},
    {"last_prestige_stat", [](Database& d, Item&) { d.stat_StageForce_1Prestige += 1; }},
    {"last_member", [](Database& d, Item&) { d.totalPlaytime += 1; }},
    {"flag", [](Database& d, Item&) { d.review = !d.review; }},
    {"text_same_length_last_byte", [](Database& d, Item&) { d.loginTime_Day.back() = '1'; }},
    {"text_emptied", [](Database& d, Item&) { d.loginTime_Day.clear(); }},
    {"text_written_into_an_empty_one", [](Database& d, Item&) { d.loginTime_Week = "2024-05-06 00:00:00"; }},
    {"number_in_a_list", [](Database& d, Item&) { d.playtimeClear[1] = 3; }},
    {"number_added_to_a_list", [](Database& d, Item&) { d.playtimeClear.push_back(3); }},
    {"stack_quantity_through_the_store", [](Database&, Item& i) { i.ItemPlus(3000000, 1); }},
    {"stack_quantity_in_place", [](Database&, Item& i) { i.itemInfo.back()->quantity += 1; }},
    {"stack_added", [](Database&, Item& i) { i.ItemPlus(3000003, 1); }},
    {"stacks_swapped", [](Database&, Item& i) { std::swap(i.itemInfo.front(), i.itemInfo.back()); }},
    {"equipment_taken_off", [](Database& d, Item&) { d.equipmentInfo.clear(); }},
    {"machine_lock_count", [](Database& d, Item&) { d.machineInfo[0]->lockCount = 100; }},
    {"machine_auto_switch", [](Database& d, Item&) { d.machineInfo[0]->auto_ = true; }},
    {"machine_run_time", [](Database& d, Item&) { d.machineListInfo[0]->time -= 1; }},
    {"machine_run_held_output", [](Database& d, Item&) { d.machineListInfo[0]->quantity += 1; }},
    {"card_level", [](Database& d, Item&) { d.cardInfo[0]->lv += 1; }},
    {"book_count", [](Database& d, Item&) { d.itemBookInfo[0]->count += 1; }},
    {"skill_level", [](Database& d, Item&) { d.skillInfo[0]->lv += 1; }},
    {"quest_cleared", [](Database& d, Item&) { d.questInfo[0]->clear = true; }},
    {"rank_name", [](Database& d, Item&) { d.rankInfo[0]->names = "first playes"; }},
    {"ad_time", [](Database& d, Item&) { d.ad_Time[0]->time = "2024-05-01 10:00:01"; }},
};
// The generator turns the case name into the test's suffix, so names must be unique within the
// table.
INSTANTIATE_TEST_SUITE_P(EveryKindOfValue, SavedChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Each member of each kind of list element, changed alone: the save must write it and the text
// must read back with the change. A member that one of the writer, the reader or the change check
// did not know would fail here.
struct MemberCase {
    const char* name;
    std::function<void(Database&, Item&)> change;
    // Looks only at the record parsed from the stored text, never at the live one, so it proves
    // that the value went through both writer and reader.
    std::function<bool(const SaveData&)> readBack;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

// Each new value differs from the one fillEveryList() stores, for example lockCount 97 against 4
// and AdInfo num 2 against 1. A new list member needs a case here and, if its list is new, an
// entry in fillEveryList().
const MemberCase kMembers[] = {
    {"ItemInfo_id", [](Database&, Item& i) { i.itemInfo.back()->id = 3000003; },
     [](const SaveData& d) { return d.itemInfo.back()->id == 3000003; }},
    {"ItemInfo_quantity", [](Database&, Item& i) { i.itemInfo.back()->quantity = 77; },
     [](const SaveData& d) { return d.itemInfo.back()->quantity == 77; }},
    {"CardInfo_id", [](Database& d, Item&) { d.cardInfo[0]->id = 101; },
     [](const SaveData& d) { return d.cardInfo[0]->id == 101; }},
    {"CardInfo_lv", [](Database& d, Item&) { d.cardInfo[0]->lv = 4; },
     [](const SaveData& d) { return d.cardInfo[0]->lv == 4; }},
    {"MachineInfo_id", [](Database& d, Item&) { d.machineInfo[0]->id = 9; },
     [](const SaveData& d) { return d.machineInfo[0]->id == 9; }},
    {"MachineInfo_time", [](Database& d, Item&) { d.machineInfo[0]->time = 99; },
     [](const SaveData& d) { return d.machineInfo[0]->time == 99; }},
    {"MachineInfo_quantity", [](Database& d, Item&) { d.machineInfo[0]->quantity = 98; },
     [](const SaveData& d) { return d.machineInfo[0]->quantity == 98; }},
    {"MachineInfo_auto", [](Database& d, Item&) { d.machineInfo[0]->auto_ = true; },
     [](const SaveData& d) { return d.machineInfo[0]->auto_; }},
    {"MachineInfo_lockCount", [](Database& d, Item&) { d.machineInfo[0]->lockCount = 97; },
     [](const SaveData& d) { return d.machineInfo[0]->lockCount == 97; }},
    {"MachineListInfo_id", [](Database& d, Item&) { d.machineListInfo[0]->id = 8; },
     [](const SaveData& d) { return d.machineListInfo[0]->id == 8; }},
    {"MachineListInfo_count", [](Database& d, Item&) { d.machineListInfo[0]->count = 96; },
     [](const SaveData& d) { return d.machineListInfo[0]->count == 96; }},
    {"MachineListInfo_time", [](Database& d, Item&) { d.machineListInfo[0]->time = 95; },
     [](const SaveData& d) { return d.machineListInfo[0]->time == 95; }},
    {"MachineListInfo_quantity", [](Database& d, Item&) { d.machineListInfo[0]->quantity = 94; },
     [](const SaveData& d) { return d.machineListInfo[0]->quantity == 94; }},
    {"MachineListInfo_auto", [](Database& d, Item&) { d.machineListInfo[0]->auto_ = true; },
     [](const SaveData& d) { return d.machineListInfo[0]->auto_; }},
    {"ItemBookInfo_id", [](Database& d, Item&) { d.itemBookInfo[0]->id = 1000002; },
     [](const SaveData& d) { return d.itemBookInfo[0]->id == 1000002; }},
    {"ItemBookInfo_count", [](Database& d, Item&) { d.itemBookInfo[0]->count = 93; },
     [](const SaveData& d) { return d.itemBookInfo[0]->count == 93; }},
    {"SkillInfo_id", [](Database& d, Item&) { d.skillInfo[0]->id = 2; },
     [](const SaveData& d) { return d.skillInfo[0]->id == 2; }},
    {"SkillInfo_lv", [](Database& d, Item&) { d.skillInfo[0]->lv = 5; },
     [](const SaveData& d) { return d.skillInfo[0]->lv == 5; }},
    {"QuestInfo_id", [](Database& d, Item&) { d.questInfo[0]->id = 2; },
     [](const SaveData& d) { return d.questInfo[0]->id == 2; }},
    {"QuestInfo_count", [](Database& d, Item&) { d.questInfo[0]->count = 92; },
     [](const SaveData& d) { return d.questInfo[0]->count == 92; }},
    {"QuestInfo_clear", [](Database& d, Item&) { d.questInfo[0]->clear = true; },
     [](const SaveData& d) { return d.questInfo[0]->clear; }},
    {"RankInfo_names", [](Database& d, Item&) { d.rankInfo[0]->names = "second"; },
     [](const SaveData& d) { return d.rankInfo[0]->names == "second"; }},
    {"RankInfo_stage", [](Database& d, Item&) { d.rankInfo[0]->stage = 91; },
     [](const SaveData& d) { return d.rankInfo[0]->stage == 91; }},
    {"AdInfo_num", [](Database& d, Item&) { d.ad_Time[0]->num = 2; },
     [](const SaveData& d) { return d.ad_Time[0]->num == 2; }},
    {"AdInfo_time", [](Database& d, Item&) { d.ad_Time[0]->time = "2024-05-02 10:00:00"; },
     [](const SaveData& d) { return d.ad_Time[0]->time == "2024-05-02 10:00:00"; }},
};

// Shares the filled record with SavedChange but needs its own class, because a parameterized
// fixture has one parameter type.
class SavedMember : public FilledRecord, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(SavedMember, IsWrittenAndReadBack) {
    start();
    fillEveryList();
    ASSERT_TRUE(db->Save());
    const std::size_t savesBefore = store->saveCount();
    const auto& c = GetParam();
    c.change(*db, *item);
    ASSERT_TRUE(db->Save());
    // An expectation rather than an assertion, so the test still goes on to show whether the
    // stored text holds the change.
    EXPECT_EQ(store->saveCount(), savesBefore + 1) << "the change was not seen";
    // Starts as a fresh record, so a changed value found in it can only have come from the text.
    SaveData read;
    std::string error;
    ASSERT_TRUE(ReadSaveJson(durableJson(), read, error)) << error;
    EXPECT_TRUE(c.readBack(read)) << durableJson();
}
INSTANTIATE_TEST_SUITE_P(EveryMemberOfEveryListKind, SavedMember, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

using SavedRecord = DataScene;

// A record loaded from the store is compared by its text the first time: a record stored in an
// older form is written again in the current one, as before.
TEST_F(SavedRecord, AnUnchangedLoadedRecordIsNotWrittenAgain) {
    start();
    ASSERT_TRUE(db->EarnCash(40));
    ASSERT_TRUE(db->Save());
    restart();
    // Counted after the restart, so that writes made before or during it do not matter here.
    const std::size_t saves = store->saveCount();
    ASSERT_TRUE(db->Save());
    // The second call covers the comparison that follows the first one by text; neither may write.
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(store->saveCount(), saves);
    // Shows that the skipped saves did not leave the record looking permanently unchanged.
    ASSERT_TRUE(db->EarnCash(1));
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(store->saveCount(), saves + 1);
}

// After a failed write nothing counts as stored: the same unchanged record is tried again.
TEST_F(SavedRecord, AFailedWriteIsTriedAgainEvenIfNothingChanged) {
    start();
    store->failSaves(true);
    ASSERT_TRUE(db->EarnCash(5));
    EXPECT_FALSE(db->Save());
    store->failSaves(false);
    // Read after the failed save, so the result does not depend on whether the store counts failed
    // attempts.
    const std::size_t saves = store->saveCount();
    // Nothing has changed since the failure, so this write happens only if the failed save was not
    // remembered as stored.
    ASSERT_TRUE(db->SaveNow());
    EXPECT_EQ(store->saveCount(), saves + 1);
    auto it = store->lastSaved().find("data");
    ASSERT_NE(it, store->lastSaved().end());
    // The comma closes the number, so a cash value of 50 would not match. A text that cannot be
    // deciphered becomes empty and fails the search too.
    EXPECT_NE(testCipher().DecryptString(std::get<std::string>(it->second)).value_or("").find("\"cash\":5,"),
              std::string::npos);
}

}  // namespace
