#include "game/data/database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "engine/store/sqlite_store.h"
#include "game/data/record_limits.h"

#include "tests/game/data/data_fixture.h"
#include "tests/support/case_names.h"

namespace {
using data_test::DataScene;
using data_test::testCipher;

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

std::string durableData(const eng::MemoryStore& store) {
    auto it = store.lastSaved().find("data");
    return it == store.lastSaved().end() ? std::string() : std::get<std::string>(it->second);
}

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
    ASSERT_EQ(stored.size(), 1816u);  // 1348 bytes of JSON, 1360 enciphered, ending in "=="
    EXPECT_EQ(durableData(*store), stored);
}

TEST_F(FirstStart, NextStartLoadsTheRecordAndGrantsNothing) {
    start();
    db->Cash_Plus(250);
    item->ItemPlus(3000000, 7);
    db->stat_Exp = 4000000000LL;
    ASSERT_TRUE(db->Save());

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
class LoadedStage : public DataScene, public ::testing::WithParamInterface<LoadedStageCase> {};

TEST_P(LoadedStage, IsClampedToTheGamesRange) {
    start();
    db->stage = GetParam().stored;
    ASSERT_TRUE(db->Save());
    restart();
    EXPECT_EQ(db->stage, GetParam().loaded);
}
INSTANTIATE_TEST_SUITE_P(Table, LoadedStage,
                         ::testing::Values(LoadedStageCase{"ZeroIsStage1", 0, 1},
                                           LoadedStageCase{"NegativeIsStage1", -5, 1},
                                           LoadedStageCase{"Stage1", 1, 1}, LoadedStageCase{"LastStage", 10000, 10000},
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

    void SetUp() override {
        installStore = false;
        std::string templ = (std::filesystem::temp_directory_path() / "vellum-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        app.setService<eng::KeyValueStore>(openFile());
        DataScene::SetUp();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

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
    onDisk.reset();

    db->Cash_Plus(5);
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

TEST_F(NoStore, NothingCrashesAndSavesReportFailure) {
    start();
    EXPECT_EQ(db->stat_Lv, 1);
    EXPECT_FALSE(db->Save());
    EXPECT_TRUE(db->saveFailing());
}

// ---- The save cycle -------------------------------------------------------------------------

using SaveCycle = DataScene;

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
    EXPECT_TRUE(db->Save());
    EXPECT_FALSE(db->saveFailing());
    restart();
    EXPECT_EQ(db->stage, 43);
}

TEST_F(SaveCycle, AFailureAfterAnEqualTextStillRetries) {
    start();
    store->failSaves(true);
    db->stage = 5;
    EXPECT_FALSE(db->Save());
    store->failSaves(false);
    // Same record as the failed attempt: it must not be skipped as "already written".
    EXPECT_TRUE(db->Save());
    EXPECT_NE(deciphered(durableData(*store)).find("\"stage\":5,"), std::string::npos);
}

// ---- Unreadable records ---------------------------------------------------------------------

struct UnreadableRecord {
    const char* name;
    std::string stored;
};
void PrintTo(const UnreadableRecord& c, std::ostream* os) { *os << c.name; }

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
    EXPECT_EQ(store->kind(aside), GetParam().kind);
    ASSERT_TRUE(store->lastSaved().count(aside)) << "the copy is durable";
    if (GetParam().kind == eng::ValueKind::Int) {
        EXPECT_EQ(store->getInt(aside), 42);
    }
    if (GetParam().kind == eng::ValueKind::Float) {
        EXPECT_EQ(store->getFloat(aside), 0.5f);
    }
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
    std::function<void(const Database&, const Item&)> check;
};
void PrintTo(const PartlyCase& c, std::ostream* os) { *os << c.name; }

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
    EXPECT_EQ(durableData(*store), original) << "nothing is written before the game saves";

    ASSERT_TRUE(db->Save());
    SaveData back;
    std::string error;
    std::vector<SkippedMember> skipped;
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

TEST_F(Unreadable, DataIsNotOverwrittenBeforeTheCopyIsDurable) {
    store->setString("data", "garbage");
    ASSERT_TRUE(store->save());
    store->failSaves(true);
    start();
    EXPECT_EQ(store->getString("data"), "garbage");  // the new game did not overwrite it
    EXPECT_EQ(store->getString(db->unreadableKey()), "garbage");

    store->failSaves(false);
    ASSERT_TRUE(db->Save());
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
const CashCheckCase kCashChecks[] = {
    {99999, 0, true}, {99999, 1, false}, {99990, 9, true}, {99990, 10, false},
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

TEST_F(Cash, OperationsMoveBothCopiesAndNeverSave) {
    start();
    const auto saves = store->saveCount();
    db->Cash_Plus(100);
    db->Cash_Minus(30);
    EXPECT_EQ(db->cash, 70);
    EXPECT_EQ(db->cash_Check, 70);
    db->Cash_Minus(100);  // an overdraft is the caller's fault, kept visible
    EXPECT_EQ(db->cash, -30);
    EXPECT_EQ(db->cash_Check, -30);
    EXPECT_EQ(store->saveCount(), saves);
    restart();
    EXPECT_EQ(db->cash, 0);  // lost without a save
}

#ifndef NDEBUG
TEST_F(Cash, DeveloperAidAddsItsItemsAndSaves) {
    start();
    db->Test();
    EXPECT_EQ(item->itemInfo.size(), 7u);
    restart();
    EXPECT_EQ(item->itemInfo.size(), 7u);
}
#endif

}  // namespace
