// Behaviour every key-value store backend shares, run against each of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/case_names.h"

namespace {

namespace fs = std::filesystem;

// Makes one kind of store. The folder is for backends that need a file; the memory one ignores it.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<eng::KeyValueStore>(const fs::path& dir)> make;
};
void PrintTo(const Backend& c, std::ostream* os) { *os << c.name; }

const Backend kBackends[] = {
    {"Memory", [](const fs::path&) { return std::make_unique<eng::MemoryStore>(); }},
    {"Sqlite",
     [](const fs::path& dir) -> std::unique_ptr<eng::KeyValueStore> {
         std::string error;
         auto s = eng::SqliteStore::open(dir / "contract.db", error);
         // A failed open gives its reason here and returns null, and the assertion in SetUp then
         // stops the test before its body runs.
         EXPECT_TRUE(s) << error;
         return s;
     }},
};

class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vellum-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        // Each test gets a store of its own in a new folder, so no key carries over from another
        // test.
        store_ = GetParam().make(dir_);
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        // The store goes first, so its file is closed before the folder is deleted.
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::unique_ptr<eng::KeyValueStore> store_;
};

// Reads never convert: an int of 42 read as a float gives the fallback -1.5, and the text "17"
// read as an int gives -1. The stored values stay in place after such reads.
TEST_P(StoreContract, ReadingAKeyOfAnotherKindGivesTheFallback) {
    eng::KeyValueStore& s = *store_;
    s.setInt("i", 42);
    s.setFloat("f", 2.5f);
    s.setString("s", "17");

    EXPECT_EQ(s.getInt("i", -1), 42);
    EXPECT_EQ(s.getFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(s.getString("i", "none"), "none");

    EXPECT_EQ(s.getInt("f", -1), -1);
    EXPECT_EQ(s.getString("f", "none"), "none");

    // A text that looks like a number is still a text.
    EXPECT_EQ(s.getInt("s", -1), -1);
    EXPECT_EQ(s.getFloat("s", -1.5f), -1.5f);

    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(s.has(key)) << key;
    EXPECT_FALSE(s.has("absent"));
    EXPECT_EQ(s.getInt("absent", 9), 9);
    EXPECT_EQ(s.getString("absent"), "");
}

// A key holds one value of one kind, so setting an int makes the old text unreachable and not
// merely hidden behind it. The last read checks that saving does not alter what is held.
TEST_P(StoreContract, OverwritingWithAnotherKindReplacesTheValue) {
    eng::KeyValueStore& s = *store_;
    s.setString("k", "text");
    s.setInt("k", 5);
    EXPECT_EQ(s.getInt("k"), 5);
    EXPECT_EQ(s.getString("k", "gone"), "gone");
    s.setString("k", "back");
    EXPECT_EQ(s.getString("k"), "back");
    EXPECT_TRUE(s.save()) << s.lastError();
    EXPECT_EQ(s.getString("k"), "back");
}

TEST_P(StoreContract, RemoveForgetsTheKeyAndToleratesAbsentKeys) {
    eng::KeyValueStore& s = *store_;
    s.setInt("k", 1);
    ASSERT_TRUE(s.save());
    s.remove("k");
    // Removing a key that was never there must not make the following save fail.
    s.remove("never-set");
    EXPECT_FALSE(s.has("k"));
    EXPECT_EQ(s.getInt("k", 3), 3);
    EXPECT_TRUE(s.save()) << s.lastError();
    EXPECT_FALSE(s.has("k"));
    EXPECT_TRUE(s.lastError().empty());
}

TEST_P(StoreContract, KindNamesWhatAKeyHoldsAndCopyKeepsValueAndKind) {
    eng::KeyValueStore& s = *store_;
    s.setInt("i", -7);
    s.setFloat("f", 0.1f);
    // The explicit length keeps the NUL and the b after it, so a copy that stops at the NUL would
    // show.
    s.setString("s", std::string("a\0b", 3));
    EXPECT_EQ(s.kind("i"), eng::ValueKind::Int);
    EXPECT_EQ(s.kind("f"), eng::ValueKind::Float);
    EXPECT_EQ(s.kind("s"), eng::ValueKind::String);
    EXPECT_EQ(s.kind("absent"), eng::ValueKind::Absent);

    EXPECT_TRUE(s.copy("i", "i2"));
    EXPECT_TRUE(s.copy("f", "f2"));
    EXPECT_TRUE(s.copy("s", "s2"));
    // i2 was copied before i is overwritten, so it must still hold -7 at the end while i has
    // become a text.
    EXPECT_TRUE(s.copy("s", "i"));  // over a value of another kind
    // Copying from an absent key reports false and must not create the target.
    EXPECT_FALSE(s.copy("absent", "x"));
    EXPECT_FALSE(s.has("x"));
    ASSERT_TRUE(s.save()) << s.lastError();

    EXPECT_EQ(s.kind("i2"), eng::ValueKind::Int);
    EXPECT_EQ(s.getInt("i2"), -7);
    EXPECT_EQ(s.getFloat("f2"), 0.1f);
    EXPECT_EQ(s.getString("s2"), std::string("a\0b", 3));
    EXPECT_EQ(s.kind("i"), eng::ValueKind::String);
    s.setString("s", "changed");  // the copy is its own value
    EXPECT_EQ(s.getString("s2"), std::string("a\0b", 3));
}

// Runs each of the four tests above once for each backend, eight in all.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::ValuesIn(kBackends), test_support::CaseName());

// Uses the store's switch for failing saves to follow a change through a failure. The value 2 is
// readable at once, lastSaved() stays at 1 through the failed save, and the next good save brings
// it to 2 without the value being set again.
TEST(MemoryStore, FailingSavesKeepChangesPendingUntilSavesWorkAgain) {
    eng::MemoryStore s;
    s.setInt("a", 1);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(s.lastSaved().at("a"), eng::StoreValue(1));

    s.failSaves(true);
    s.setInt("a", 2);
    s.setString("b", "x");
    EXPECT_FALSE(s.save());
    EXPECT_FALSE(s.lastError().empty());
    EXPECT_TRUE(s.hasPendingChanges());
    EXPECT_EQ(s.getInt("a"), 2) << "a failed save must not undo the change in memory";
    EXPECT_EQ(s.lastSaved().at("a"), eng::StoreValue(1)) << "the snapshot is of the last good save";
    // b was first set after the last good save, so the snapshot must not know it at all.
    EXPECT_EQ(s.lastSaved().count("b"), 0u);

    s.failSaves(false);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(s.lastError().empty());
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(s.lastSaved().at("a"), eng::StoreValue(2));
    EXPECT_EQ(s.lastSaved().at("b"), eng::StoreValue(std::string("x")));
    // Two good saves and one failed one: the count is of calls to save(), not of successes.
    EXPECT_EQ(s.saveCount(), 3u);
}

}  // namespace
