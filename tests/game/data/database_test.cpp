/*
 * Runs the saved game through whole launches: a start over some stored state, changes in memory, a
 * save, and a restart over the same store. Database reads the enciphered text under "data", starts
 * a new game where there is none to read, and sets aside what it could not fully use before
 * anything is written over it. The tests look at both sides, the fields of db and item and the
 * values that the store has made durable. Later parts cover the back-off of failing saves and the
 * limits on stage, cash and prestige points.
 */
#include "game/data/database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/store/sqlite_store.h"
#include "game/data/max.h"
#include "game/data/record_limits.h"

#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {
using data_test::DataScene;
using data_test::testCipher;

// Binary mode keeps the bytes as they are on disk, which the exact comparisons depend on. A file
// that cannot be opened gives an empty string and no error here, so a wrong path shows up as a
// failed comparison in the test.
std::string saveFixture(const char* name) {
    std::ifstream in(std::string(VELLUM_SOURCE_DIR) + "/tests/fixtures/save/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::string goldenNewGame() { return saveFixture("new_game.json"); }
// The stored text of that record under testCipher()'s material, made with the OpenSSL command line
// (the first command of save_cipher_test.cpp over new_game.json), so every byte of the Base64 counts.
std::string goldenNewGameStored() { return saveFixture("new_game.stored"); }

// Looks in lastSaved(), the contents as of the last successful save, and not at the values merely
// set in memory. With no record there the answer is an empty string; a "data" that is not a text
// makes std::get throw.
std::string durableData(const eng::MemoryStore& store) {
    auto it = store.lastSaved().find("data");
    return it == store.lastSaved().end() ? std::string() : std::get<std::string>(it->second);
}

// The marker stands in for a text that cannot be deciphered, so the comparison fails with a
// readable message where an unchecked optional would be a trap.
std::string deciphered(const std::string& text) { return testCipher().DecryptString(text).value_or("<unreadable>"); }

using FirstStart = DataScene;

TEST_F(FirstStart, GrantsTheNewGameAndStoresItsRecord) {
    start();
    EXPECT_FALSE(db->loaded());
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_EQ(db->stat_Hp, 10);
    EXPECT_EQ(db->stat_Mp, 10);
    EXPECT_EQ(db->stage, 1);
    EXPECT_EQ(db->stageMax, 1);
    ASSERT_EQ(item->itemInfo.size(), 1u);
    EXPECT_EQ(item->itemInfo[0]->id, 2000000);
    EXPECT_EQ(item->itemInfo[0]->quantity, 1);
    ASSERT_NE(item->itemInfo[0]->itemDB, nullptr);  // the grant links its row at once
    EXPECT_EQ(item->itemInfo[0]->itemDB->type_Small, 200);
    EXPECT_EQ(analytics->named("login").size(), 1u);
    // Durable, not only set in memory, and exactly the new game's text, enciphered and written out
    // byte for byte as the command line writes it.
    EXPECT_EQ(deciphered(durableData(*store)), goldenNewGame());
    const std::string stored = goldenNewGameStored();
    // The sizes follow from one another: 1348 bytes are padded by 12 to 1360, a multiple of 16.
    // Base64 turns each 3 bytes into 4 characters, so 1360 bytes make 453 full groups and one
    // spare byte, 454 x 4 = 1816 characters, the last two of them padding.
    ASSERT_EQ(stored.size(), 1816u);  // 1348 bytes of JSON, 1360 enciphered, ending in "=="
    EXPECT_EQ(durableData(*store), stored);
}

TEST_F(FirstStart, NextStartLoadsTheRecordAndGrantsNothing) {
    start();
    ASSERT_TRUE(db->EarnCash(250));
    item->ItemPlus(3000000, 7);
    // Four billion does not fit a 32-bit int, so this value comes back whole only if the field,
    // the JSON writer and the reader all keep 64 bits.
    db->stat_Exp = 4000000000LL;
    ASSERT_TRUE(db->Save());

    // The scene builder assigns db and item anew, so from here on both point to the objects of the
    // second launch. Pointers taken from them before the restart must not be used any more.
    restart();
    EXPECT_TRUE(db->loaded());
    EXPECT_EQ(db->cash, 250);
    EXPECT_EQ(db->cash_Check, 250);
    EXPECT_EQ(db->stat_Exp, 4000000000LL);
    ASSERT_EQ(item->itemInfo.size(), 2u);
    EXPECT_EQ(item->itemInfo[0]->quantity, 1);  // no second grant
    EXPECT_EQ(item->itemInfo[1]->quantity, 7);
    EXPECT_EQ(item->itemInfo[0]->itemDB, nullptr);  // unlinked until a reader re-links
    item->itemInfo[0]->LinkRow();
    EXPECT_NE(item->itemInfo[0]->itemDB, nullptr);
    EXPECT_EQ(analytics->named("login").size(), 2u);  // once more, as the record is loaded
}

struct LoadedStageCase {
    const char* name;
    int stored;
    int loaded;
};
void PrintTo(const LoadedStageCase& c, std::ostream* os) { *os << c.name; }
// DataScene already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the fixture
// ambiguous.
class LoadedStage : public DataScene, public ::testing::WithParamInterface<LoadedStageCase> {};

TEST_P(LoadedStage, IsClampedToTheGamesRange) {
    start();
    // The field is written directly, past StageUp and StageDown with their limits, and Save stores
    // it as it stands; the range is enforced when the record is loaded. In the Stage1 case nothing
    // has changed since the start, and Save still answers true.
    db->stage = GetParam().stored;
    ASSERT_TRUE(db->Save());
    restart();
    EXPECT_EQ(db->stage, GetParam().loaded);
}
INSTANTIATE_TEST_SUITE_P(Table, LoadedStage,
                         ::testing::Values(LoadedStageCase{"ZeroIsStage1", 0, 1},
                                           LoadedStageCase{"NegativeIsStage1", -5, 1}, LoadedStageCase{"Stage1", 1, 1},
                                           LoadedStageCase{"LastStage", 10000, 10000},
                                           LoadedStageCase{"PastTheLastStage", 10001, 10000},
                                           LoadedStageCase{"Int32Max", 2147483647, 10000}),
                         test_support::CaseName());

TEST_F(FirstStart, AnEmptyTextUnderDataIsNoSavedGame) {
    store->setString("data", "");
    start();
    EXPECT_FALSE(db->loaded());
    EXPECT_TRUE(db->unreadableKey().empty());
    EXPECT_EQ(item->itemInfo.size(), 1u);
}

// The real settings file in a fresh data folder, as the first launch on a new machine finds it.
class EmptyDataFolder : public DataScene {
protected:
    std::filesystem::path dir;

    // The order matters. installStore is cleared first, or DataScene::SetUp would put the memory
    // store in place of the file, and the file store is installed before any scene is built.
    // mkdtemp replaces the X characters inside templ itself, so the string names the new folder
    // only after that call.
    void SetUp() override {
        installStore = false;
        std::string templ = (std::filesystem::temp_directory_path() / "vellum-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        app.setService<eng::KeyValueStore>(openFile());
        DataScene::SetUp();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Each call opens a connection of its own, which lets a test read the file independently of
    // the one the game is using. A failure is reported with EXPECT because ASSERT cannot be used
    // in a function that returns a value; the caller then gets a null pointer.
    std::shared_ptr<eng::KeyValueStore> openFile() {
        std::string why;
        std::shared_ptr<eng::KeyValueStore> file = eng::SqliteStore::open(dir / "settings.db", why);
        EXPECT_TRUE(file) << why;
        return file;
    }
};

TEST_F(EmptyDataFolder, FirstStartWritesTheNewGameToDiskAndTheNextStartLoadsIt) {
    start();
    EXPECT_FALSE(db->loaded());
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_EQ(db->stat_Hp, 10);
    EXPECT_EQ(db->stat_Mp, 10);
    EXPECT_EQ(db->stage, 1);
    EXPECT_EQ(db->stageMax, 1);
    ASSERT_EQ(item->itemInfo.size(), 1u);
    EXPECT_EQ(item->itemInfo[0]->id, 2000000);
    // Read back through a second connection: on disk, not only in the store's memory.
    auto onDisk = openFile();
    ASSERT_TRUE(onDisk && onDisk->has("data"));
    EXPECT_EQ(deciphered(onDisk->getString("data")), goldenNewGame());
    // The reading connection is closed before the game saves again, so the file is not held open
    // twice during that write.
    onDisk.reset();

    ASSERT_TRUE(db->EarnCash(5));
    ASSERT_TRUE(db->Save());
    app.setService<eng::KeyValueStore>(openFile());  // the next launch opens the file afresh
    restart();
    EXPECT_TRUE(db->loaded());
    EXPECT_EQ(db->cash, 5);
    ASSERT_EQ(item->itemInfo.size(), 1u);  // no second grant
    EXPECT_EQ(item->itemInfo[0]->quantity, 1);
}

class NoStore : public DataScene {
    void SetUp() override {
        installStore = false;
        DataScene::SetUp();
    }
};

// Without a store the new game still starts and is playable in memory. Save has to answer false,
// and saveFailing has to be true, so that the player's progress is not taken for stored.
TEST_F(NoStore, NothingCrashesAndSavesReportFailure) {
    start();
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_FALSE(db->Save());
    EXPECT_TRUE(db->saveFailing());
}

// ---- The save cycle -------------------------------------------------------------------------

using SaveCycle = DataScene;

// Save answers true when the stored record already matches, without touching the store. The write
// count shows that nothing was attempted, and one changed field is enough to cause exactly one
// more write.
TEST_F(SaveCycle, AnUnchangedRecordIsNotWrittenAgain) {
    start();
    const auto saves = store->saveCount();
    const std::string first = store->getString("data");
    EXPECT_TRUE(db->Save());
    EXPECT_TRUE(db->Save());
    EXPECT_EQ(store->saveCount(), saves);
    EXPECT_EQ(store->getString("data"), first);

    db->stat_Exp += 1;
    EXPECT_TRUE(db->Save());
    EXPECT_EQ(store->saveCount(), saves + 1);
    EXPECT_NE(store->getString("data"), first);
}

// The first Save reaches the store and fails, which starts the back-off; no frame is stepped, so
// the later calls fall inside it and answer false without an attempt. The failure is logged once
// for the whole streak. SaveNow goes past the wait, which is why it succeeds right after a refused
// Save.
TEST_F(SaveCycle, AFailingStoreIsNotSuccessAndTheNextSaveRetries) {
    start();
    store->failSaves(true);
    db->stage = 42;
    EXPECT_FALSE(db->Save());
    EXPECT_FALSE(db->Save());
    db->stage = 43;
    EXPECT_FALSE(db->Save());
    EXPECT_TRUE(db->saveFailing());
    EXPECT_EQ(db->stage, 43);  // the state stays in memory
    EXPECT_EQ(logs.count("error save"), 1);

    store->failSaves(false);
    EXPECT_FALSE(db->Save()) << "within the back-off nothing is tried";
    EXPECT_TRUE(db->SaveNow());
    EXPECT_FALSE(db->saveFailing());
    restart();
    EXPECT_EQ(db->stage, 43);
}

// While the store fails, attempts come at 1, 2, 4, ... real seconds apart, at most a minute; a save
// that reaches the store starts the back-off afresh.
TEST_F(SaveCycle, AFailingStoreIsTriedLessAndLessOften) {
    start();
    store->failSaves(true);
    // Calls Save eight times per simulated second and returns how often the store was tried.
    // saveCount() also counts failed attempts, or the figures below would be 0. Save comes before
    // step(), so the moment a period begins belongs to it and the moment it ends belongs to the
    // next.
    auto attemptsOver = [&](double seconds, bool changing = true) {
        const auto before = store->saveCount();
        for (int i = 0; i < int(seconds / 0.125); ++i) {
            if (changing) ++db->stat_Exp;
            db->Save();
            app.step();
        }
        return store->saveCount() - before;
    };
    EXPECT_EQ(attemptsOver(64.0), 7u);   // at 0, 1, 3, 7, 15, 31 and 63 s
    // The attempt at 63 s is followed by waits of a full minute. This period runs from 64 to 184 s
    // and so holds the attempts at 123 and 183 s.
    EXPECT_EQ(attemptsOver(120.0), 2u);  // a minute apart from then on
    EXPECT_TRUE(db->saveFailing());

    store->failSaves(false);
    // The store works again at 184 s, but the next attempt is not due before 243 s, and this
    // period ends at 242 s.
    EXPECT_EQ(attemptsOver(58.0), 0u);
    // No change is made here because a working store would otherwise be written on every tick. The
    // changes made earlier are still unsaved, so the due attempt has something to write, and the
    // calls after it find the record unchanged.
    EXPECT_EQ(attemptsOver(2.0, false), 1u);  // the attempt due a minute after the last one writes
    EXPECT_FALSE(db->saveFailing());
    store->failSaves(true);
    EXPECT_EQ(attemptsOver(2.0), 2u);  // the first failure again, then one second on
}

// The text that counts as already written may be updated only after the store has accepted it. If
// a failed attempt updated it too, the next save of the same state would be skipped and the stage
// would be lost.
TEST_F(SaveCycle, AFailureAfterAnEqualTextStillRetries) {
    start();
    store->failSaves(true);
    db->stage = 5;
    EXPECT_FALSE(db->Save());
    store->failSaves(false);
    // Same record as the failed attempt: it must not be skipped as "already written".
    EXPECT_TRUE(db->SaveNow());
    EXPECT_NE(deciphered(durableData(*store)).find("\"stage\":5,"), std::string::npos);
}

// ---- Unreadable records ---------------------------------------------------------------------

struct UnreadableRecord {
    const char* name;
    std::string stored;
};
void PrintTo(const UnreadableRecord& c, std::ostream* os) { *os << c.name; }

// The cases work inward through the layers of a stored record: the Base64, the cipher, UTF-8,
// JSON, and at last valid JSON that is not an object. The last four are enciphered with the test's
// own material, so they fail on their content. The case with a line break is a good record apart
// from its two extra characters, which shows that the decoder does not skip whitespace.
std::vector<UnreadableRecord> unreadableRecords() {
    SaveCipher c = testCipher();
    return {
        {"NotBase64", "%%% not a record %%%"},
        {"Base64WithLineBreaks", c.EncryptString("{\"stat_Lv\":5}") + "\r\n"},
        {"WrongLength", "QUJDREVGR0g="},
        {"WrongPadding", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"OtherKeyMaterial",
         SaveCipher("someone-elses-password", {9, 9, 9, 9, 9, 9, 9, 9}).EncryptString("{\"stat_Lv\":5}")},
        {"NotUtf8", c.EncryptString("{\"loginTime_Day\":\"\xFF\"}")},
        {"NotJson", c.EncryptString("stat_Lv=5")},
        {"NotAnObject", c.EncryptString("[5]")},
        {"AText", c.EncryptString("\"stat_Lv\"")},
    };
}

class UnreadableStart : public DataScene, public ::testing::WithParamInterface<UnreadableRecord> {};

// The key of the copy starts with kUnreadablePrefix, and the copy holds the stored text exactly as
// it was, not a repaired form. By the end of the start both the copy and the new game's record
// must be durable.
TEST_P(UnreadableStart, IsSetAsideWholeThenANewGameStarts) {
    const std::string original = GetParam().stored;
    store->setString("data", original);
    ASSERT_TRUE(store->save());
    start();

    const std::string& aside = db->unreadableKey();
    ASSERT_EQ(aside.rfind(Database::kUnreadablePrefix, 0), 0u) << aside;
    auto kept = store->lastSaved().find(aside);
    ASSERT_NE(kept, store->lastSaved().end());
    EXPECT_EQ(std::get<std::string>(kept->second), original);

    EXPECT_FALSE(db->loaded());
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_EQ(item->itemInfo.size(), 1u);
    EXPECT_EQ(deciphered(durableData(*store)), goldenNewGame());
    EXPECT_EQ(logs.count("warn save: the saved game could not be read"), 1);
}
INSTANTIATE_TEST_SUITE_P(Table, UnreadableStart, ::testing::ValuesIn(unreadableRecords()), test_support::CaseName());

// A number or a NULL under "data" is no record, but it is the player's: kept as it is, with its
// kind, before the new game writes its record over it.
struct NonTextCase {
    const char* name;
    // The store has a separate setter for each kind of value, so a case carries the call that
    // plants its value.
    std::function<void(eng::MemoryStore&)> put;
    eng::ValueKind kind;
};
void PrintTo(const NonTextCase& c, std::ostream* os) { *os << c.name; }
const NonTextCase kNonText[] = {
    {"Integer", [](eng::MemoryStore& s) { s.setInt("data", 42); }, eng::ValueKind::Int},
    {"Float", [](eng::MemoryStore& s) { s.setFloat("data", 0.5f); }, eng::ValueKind::Float},
    {"Null", [](eng::MemoryStore& s) { s.putNull("data"); }, eng::ValueKind::Null},
};

class NonTextStart : public DataScene, public ::testing::WithParamInterface<NonTextCase> {};
TEST_P(NonTextStart, IsSetAsideWithItsKindThenANewGameStarts) {
    GetParam().put(*store);
    ASSERT_TRUE(store->save());
    start();

    const std::string& aside = db->unreadableKey();
    ASSERT_EQ(aside.rfind(Database::kUnreadablePrefix, 0), 0u) << aside;
    // The kind is checked apart from the value, since a copy turned into text would no longer be
    // what the player had. partlyRead() stays false here, as it is meant for records that were
    // loaded with something missing.
    EXPECT_EQ(store->kind(aside), GetParam().kind);
    ASSERT_TRUE(store->lastSaved().count(aside)) << "the copy is durable";
    if (GetParam().kind == eng::ValueKind::Int) { EXPECT_EQ(store->getInt(aside), 42); }
    if (GetParam().kind == eng::ValueKind::Float) { EXPECT_EQ(store->getFloat(aside), 0.5f); }
    EXPECT_FALSE(db->loaded());
    EXPECT_FALSE(db->partlyRead());
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_EQ(deciphered(durableData(*store)), goldenNewGame());
    EXPECT_EQ(logs.count("warn save: the saved game could not be read"), 1);
}
INSTANTIATE_TEST_SUITE_P(Table, NonTextStart, ::testing::ValuesIn(kNonText),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that reads but holds something unusable loads all it can. What is lost to the state (a
// member of the wrong type, an entry left out) keeps the original text aside; a value that was only
// moved into its range is logged and needs no copy.
struct PartlyCase {
    const char* name;
    const char* json;
    bool copyKept;
    const char* logLine;  // the start of the line that names the correction
    // Runs twice, after the damaged record is loaded and again after the corrected one has been
    // saved and reloaded, so it may only test what holds both times.
    std::function<void(const Database&, const Item&)> check;
};
void PrintTo(const PartlyCase& c, std::ostream* os) { *os << c.name; }

// The cases differ in what is lost. A member of the wrong type or too large for its field falls
// back to its starting value while its neighbours load; 3000000000 is more than an int holds, so
// stage becomes 1 and stageMax stays 40. A negative quantity removes its list entry. A slot of
// 2147483647 is merely brought down to 20, so no copy is kept.
std::vector<PartlyCase> partlyCases() {
    return {
        {"WrongMemberType", R"({"stat_Lv":5,"cash":"lots","cash_Check":70,"stage":7,"stageMax":9})", true,
         "warn save: the saved game has a bad member, which starts afresh: member 'cash' is not an integer",
         [](const Database& db, const Item&) {
             EXPECT_EQ(db.stat_Lv, 5);
             EXPECT_EQ(db.cash, 0);
             EXPECT_EQ(db.cash_Check, 70);
             EXPECT_EQ(db.stageMax, 9);
         }},
        {"IntOutOfItsType", R"({"stat_Lv":5,"stage":3000000000,"stageMax":40})", true,
         "warn save: the saved game has a bad member, which starts afresh: member 'stage' is out of range",
         [](const Database& db, const Item&) {
             EXPECT_EQ(db.stage, 1);
             EXPECT_EQ(db.stageMax, 40);
         }},
        {"BadListElement", R"({"stat_Lv":5,"itemInfo":[{"id":2000000,"quantity":true},{"id":3000000,"quantity":4}]})",
         true, "warn save: the saved game has a bad member, which starts afresh: member 'itemInfo[0].quantity'",
         [](const Database&, const Item& item) {
             ASSERT_EQ(item.itemInfo.size(), 1u);  // quantity 0: an empty stack is left out
             EXPECT_EQ(item.itemInfo[0]->id, 3000000);
         }},
        {"NegativeQuantity", R"({"stat_Lv":5,"itemInfo":[{"id":2000000,"quantity":-3},{"id":3000000,"quantity":4}]})",
         true, "warn save: the saved game held list entries that cannot be valid, left out: 1 entry of 'itemInfo'",
         [](const Database&, const Item& item) {
             ASSERT_EQ(item.itemInfo.size(), 1u);
             EXPECT_EQ(item.itemInfo[0]->quantity, 4);
         }},
        {"SlotOutOfRange", R"({"stat_Lv":5,"slot":2147483647,"stack":-1})", false,
         "warn save: the saved game held a value out of its range, corrected: 'slot' 2147483647 became 20",
         [](const Database& db, const Item&) {
             EXPECT_EQ(db.slot, 20);
             EXPECT_EQ(db.stack, 0);
             EXPECT_EQ(db.stat_Lv, 5);
         }},
    };
}

class PartlyReadStart : public DataScene, public ::testing::WithParamInterface<PartlyCase> {};
TEST_P(PartlyReadStart, LoadsTheRestAndTheNextSaveWritesTheCorrectedRecord) {
    const auto& c = GetParam();
    const std::string original = testCipher().EncryptString(c.json);
    store->setString("data", original);
    ASSERT_TRUE(store->save());
    start();

    EXPECT_TRUE(db->loaded());
    c.check(*db, *item);
    EXPECT_EQ(logs.count(c.logLine), 1) << ::testing::PrintToString(logs.lines);
    if (c.copyKept) {
        EXPECT_TRUE(db->partlyRead());
        ASSERT_FALSE(db->unreadableKey().empty());
        EXPECT_EQ(std::get<std::string>(store->lastSaved().at(db->unreadableKey())), original);
    } else {
        EXPECT_FALSE(db->partlyRead());
        EXPECT_TRUE(db->unreadableKey().empty());
        EXPECT_EQ(store->lastSaved().size(), 1u) << "nothing but the record itself";
    }
    // Loading may add the copy, but it leaves "data" untouched. The corrected state lives in
    // memory until the Save below, which writes because the corrected record differs from the
    // stored one.
    EXPECT_EQ(durableData(*store), original) << "nothing is written before the game saves";

    ASSERT_TRUE(db->Save());
    SaveData back;
    std::string error;
    std::vector<SkippedMember> skipped;
    // The new text is read back with the game's own reader: nothing may be skipped, and
    // FitRecordToLimits may find nothing left to correct. Together they show that the damage does
    // not return with the next launch.
    ASSERT_TRUE(ReadSaveJson(deciphered(durableData(*store)), back, error, &skipped)) << error;
    EXPECT_TRUE(skipped.empty());
    EXPECT_TRUE(FitRecordToLimits(back).empty()) << "the record written is the corrected one";
    restart();
    EXPECT_TRUE(db->unreadableKey().empty()) << "a corrected record loads cleanly";
    c.check(*db, *item);
}
INSTANTIATE_TEST_SUITE_P(Table, PartlyReadStart, ::testing::ValuesIn(partlyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using Unreadable = DataScene;

// With a failing store the copy exists in memory alone, and a crash at that point must still find
// the old text under "data". So the new game is held back until the copy has been saved. Once the
// store works, a single SaveNow brings both to the store.
TEST_F(Unreadable, DataIsNotOverwrittenBeforeTheCopyIsDurable) {
    store->setString("data", "garbage");
    ASSERT_TRUE(store->save());
    store->failSaves(true);
    start();
    EXPECT_EQ(store->getString("data"), "garbage");  // the new game did not overwrite it
    EXPECT_EQ(store->getString(db->unreadableKey()), "garbage");

    store->failSaves(false);
    ASSERT_TRUE(db->SaveNow());
    EXPECT_EQ(std::get<std::string>(store->lastSaved().at(db->unreadableKey())), "garbage");
    EXPECT_EQ(deciphered(durableData(*store)), goldenNewGame());
}

TEST_F(Unreadable, ASecondBadStartKeepsBothCopies) {
    store->setString("data", "garbage-1");
    start();
    const std::string first = db->unreadableKey();
    store->setString("data", "garbage-2");  // within the same second, as a fast relaunch could be
    restart();
    ASSERT_NE(db->unreadableKey(), first);
    EXPECT_EQ(store->getString(first), "garbage-1");
    EXPECT_EQ(store->getString(db->unreadableKey()), "garbage-2");
}

// ---- Cash -----------------------------------------------------------------------------------

struct CashCheckCase {
    int cash;
    int n;
    bool ok;
};
// The cap is 99999 and counts as allowed: 99990 + 9 passes, 99990 + 10 does not. In 32 bits 1 +
// 2147483647 would wrap to a negative sum, which lies below the cap and would be let through.
const CashCheckCase kCashChecks[] = {
    {99999, 0, true}, {99999, 1, false},  {99990, 9, true},       {99990, 10, false},
    {0, 99999, true}, {0, 100000, false}, {1, 2147483647, false},  // the sum is taken in 64 bits
};

using Cash = DataScene;

TEST_F(Cash, CheckTestsTheBalanceAfterAnAddition) {
    start();
    for (const auto& c : kCashChecks) {
        db->Cash_Equal(c.cash);
        EXPECT_EQ(db->CashCheck(c.n), c.ok) << c.cash << " + " << c.n;
        EXPECT_EQ(db->cash, c.cash);
    }
}

// The operations change memory and leave saving to their caller. The restart reads the record of
// the first start, where cash was still 0, so the 70 is gone.
TEST_F(Cash, OperationsMoveBothCopiesAndNeverSave) {
    start();
    const auto saves = store->saveCount();
    EXPECT_TRUE(db->EarnCash(100));
    EXPECT_TRUE(db->SpendCash(30));
    EXPECT_EQ(db->cash, 70);
    EXPECT_EQ(db->cash_Check, 70);
    EXPECT_EQ(store->saveCount(), saves);
    restart();
    EXPECT_EQ(db->cash, 0);  // lost without a save
}

// ---- The operations that hold the limits of stage, cash and prestige points -----------------

// One operation on a state given by its stage, furthest stage, furthest stage before a prestige,
// cash and prestige points, and the state it must leave.
struct LimitState {
    int stage, stageMax, stageMaxPrestige, cash;
    std::int64_t prestige;
    // The defaulted comparison covers every field, so a case also fails when an operation moves a
    // value it should have left alone. The stream operator below makes such a failure readable.
    bool operator==(const LimitState&) const = default;
};
std::ostream& operator<<(std::ostream& os, const LimitState& s) {
    return os << "stage " << s.stage << ", furthest " << s.stageMax << ", before prestige " << s.stageMaxPrestige
              << ", cash " << s.cash << ", prestige " << s.prestige;
}
struct LimitCase {
    const char* name;
    LimitState before;
    std::function<bool(Database&)> op;  // the operation's answer; true for those that answer nothing
    bool done;
    LimitState after;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

constexpr std::int64_t kTopPoints = Max::prestige;
// The stage and point operations have no answer to test, so these wrappers return true to fit the
// table's bool signature. earn and spend pass on the real answer, which is false when the
// operation was refused.
auto stageDown() {
    return [](Database& d) {
        d.StageDown();
        return true;
    };
}
auto stageUp(bool skip) {
    return [skip](Database& d) {
        d.StageUp(skip);
        return true;
    };
}
auto afterPrestige(int percent) {
    return [percent](Database& d) {
        d.SetStageAfterPrestige(percent);
        return true;
    };
}
auto earn(int n) {
    return [n](Database& d) { return d.EarnCash(n); };
}
auto spend(int n) {
    return [n](Database& d) { return d.SpendCash(n); };
}
auto addPoints(std::int64_t n) {
    return [n](Database& d) {
        d.AddPrestigePoints(n);
        return true;
    };
}
auto spendPoints(std::int64_t n) {
    return [n](Database& d) {
        d.SpendPrestigePoints(n);
        return true;
    };
}

// States are written as stage, furthest stage, furthest before a prestige, cash and points. A
// prestige keeps a percentage of the stage: 10 percent of 500 is 50, 10 percent of 5 falls below 1
// and gives 1, and 150 percent of 9000 is 13500, capped at 10000. stageMax is not raised by this,
// even where the new stage lies above it. Cash that would pass a limit is refused whole, while
// points are cut off at their top or at zero.
const LimitCase kLimitCases[] = {
    {"death_steps_back_one", {7, 9, 0, 0, 0}, stageDown(), true, {6, 9, 0, 0, 0}},
    {"death_on_stage_two_reaches_the_first", {2, 2, 0, 0, 0}, stageDown(), true, {1, 2, 0, 0, 0}},
    {"death_on_the_first_stage_stays", {1, 5, 0, 0, 0}, stageDown(), true, {1, 5, 0, 0, 0}},
    {"clear_raises_the_furthest_stage", {5, 5, 0, 0, 0}, stageUp(false), true, {6, 6, 0, 0, 0}},
    {"clear_below_the_furthest_keeps_it", {3, 8, 0, 0, 0}, stageUp(false), true, {4, 8, 0, 0, 0}},
    {"jump_goes_two_stages", {5, 5, 0, 0, 0}, stageUp(true), true, {7, 7, 0, 0, 0}},
    {"clear_reaches_the_last_stage", {9999, 9999, 0, 0, 0}, stageUp(false), true, {10000, 10000, 0, 0, 0}},
    {"jump_stops_at_the_last_stage", {9999, 9999, 0, 0, 0}, stageUp(true), true, {10000, 10000, 0, 0, 0}},
    {"clear_on_the_last_stage_stays", {10000, 10000, 0, 0, 0}, stageUp(false), true, {10000, 10000, 0, 0, 0}},
    {"prestige_keeping_nothing_restarts_at_one", {500, 600, 0, 0, 0}, afterPrestige(0), true, {1, 600, 500, 0, 0}},
    {"prestige_keeps_its_share", {500, 600, 0, 0, 0}, afterPrestige(10), true, {50, 600, 500, 0, 0}},
    {"prestige_share_below_one_is_the_first_stage", {5, 5, 0, 0, 0}, afterPrestige(10), true, {1, 5, 5, 0, 0}},
    {"prestige_share_above_the_last_stage_is_capped",
     {9000, 9000, 0, 0, 0},
     afterPrestige(150),
     true,
     {10000, 9000, 9000, 0, 0}},
    {"prestige_share_too_large_for_an_int_is_capped",
     {10000, 10000, 0, 0, 0},
     afterPrestige(std::numeric_limits<int>::max()),
     true,
     {10000, 10000, 10000, 0, 0}},
    {"prestige_below_the_furthest_before_keeps_it", {60, 900, 800, 0, 0}, afterPrestige(0), true, {1, 900, 800, 0, 0}},
    {"earning_up_to_the_cap", {1, 1, 0, 99990, 0}, earn(9), true, {1, 1, 0, 99999, 0}},
    {"earning_past_the_cap_is_refused", {1, 1, 0, 99990, 0}, earn(10), false, {1, 1, 0, 99990, 0}},
    {"earning_on_a_full_purse_is_refused", {1, 1, 0, 99999, 0}, earn(1), false, {1, 1, 0, 99999, 0}},
    {"earning_nothing_on_a_full_purse", {1, 1, 0, 99999, 0}, earn(0), true, {1, 1, 0, 99999, 0}},
    {"earning_an_int_overflow_is_refused",
     {1, 1, 0, 1, 0},
     earn(std::numeric_limits<int>::max()),
     false,
     {1, 1, 0, 1, 0}},
    {"spending_everything", {1, 1, 0, 70, 0}, spend(70), true, {1, 1, 0, 0, 0}},
    {"spending_more_than_held_is_refused", {1, 1, 0, 70, 0}, spend(71), false, {1, 1, 0, 70, 0}},
    {"spending_nothing_of_nothing", {1, 1, 0, 0, 0}, spend(0), true, {1, 1, 0, 0, 0}},
    {"points_are_added", {1, 1, 0, 0, 10}, addPoints(76), true, {1, 1, 0, 0, 86}},
    {"points_stop_at_their_top", {1, 1, 0, 0, kTopPoints - 1}, addPoints(5), true, {1, 1, 0, 0, kTopPoints}},
    {"points_are_spent", {1, 1, 0, 0, 10}, spendPoints(3), true, {1, 1, 0, 0, 7}},
    {"points_spent_past_the_balance_stop_at_zero", {1, 1, 0, 0, 3}, spendPoints(10), true, {1, 1, 0, 0, 0}},
};

class Limits : public DataScene, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, HoldAtTheirEdgesAndNeverSave) {
    start();
    const LimitCase& c = GetParam();
    db->stage = c.before.stage;
    db->stageMax = c.before.stageMax;
    db->stageMaxPrestige = c.before.stageMaxPrestige;
    // Set through Cash_Equal so that cash_Check starts out equal; the check on both copies below
    // would otherwise fail for operations that are refused and move neither.
    db->Cash_Equal(c.before.cash);
    db->prestige = c.before.prestige;
    const auto saves = store->saveCount();
    EXPECT_EQ(c.op(*db), c.done);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ((LimitState{db->stage, db->stageMax, db->stageMaxPrestige, db->cash, db->prestige}), c.after);
    EXPECT_EQ(db->cash_Check, db->cash);  // the second copy moves with the first, or not at all
    EXPECT_EQ(store->saveCount(), saves);
}
INSTANTIATE_TEST_SUITE_P(Table, Limits, ::testing::ValuesIn(kLimitCases), test_support::CaseName());

#ifndef NDEBUG
// Built only where NDEBUG is not defined, like the guard around it says. The new game's grant is
// among the 7 stacks, and since the test never calls Save, finding 7 again after the restart shows
// that Test() stored them itself.
TEST_F(Cash, DeveloperAidAddsItsItemsAndSaves) {
    start();
    item->Test();
    EXPECT_EQ(item->itemInfo.size(), 7u);
    restart();
    EXPECT_EQ(item->itemInfo.size(), 7u);
}
#endif

}  // namespace
