/*
 * Checks that SqliteStore keeps exact values in its file and leaves alone what it cannot read. The
 * usual path is to open, set, save, close by leaving a scope, and open again, so that the values
 * read come from disk and not from memory. Other tests write to the same file through a raw SQLite
 * connection or as plain bytes, to play a second program, a damaged file or rows the store does
 * not know. Changes reach the file only through save(), and a failed save keeps them pending.
 */
#include "engine/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vellum-sqlite-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        // Two folder levels that do not exist yet, so the first open has to create them.
        file_ = dir_ / "nested" / "deeper" / "settings.db";
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup cannot hide the
        // test's own result.
        fs::remove_all(dir_, ec);
    }

    // For opens that should succeed: a failure is recorded here and still returns null, and a
    // success must leave the error text empty. Tests that expect a refusal call SqliteStore::open
    // themselves.
    std::unique_ptr<eng::SqliteStore> open() {
        std::string error;
        auto s = eng::SqliteStore::open(file_, error);
        EXPECT_TRUE(s) << error;
        EXPECT_TRUE(!s || error.empty());
        return s;
    }

    // Gives an empty string if the file cannot be opened.
    static std::string readBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // A second, raw connection to the same file, as another process would hold it.
    sqlite3* rawConnection() {
        // SQLite creates the file if it is missing, but not its folder. The caller closes the
        // connection.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        return db;
    }
    static void exec(sqlite3* db, const char* sql) {
        // SQLite allocates the message, so it is given back with sqlite3_free, which accepts the
        // null left by a success.
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << sql << ": " << (msg ? msg : "");
        sqlite3_free(msg);
    }

    fs::path dir_;
    fs::path file_;
};

// Bytes no text API would carry: a NUL, invalid UTF-8, and a record as large as a real save.
std::string awkwardText() {
    // The length is given because a plain literal would end at the NUL and leave just "a".
    std::string s("a\0b\xff\xfe", 5);
    s += "한글 ";
    // The size ends the loop, at 50 * 1024 = 51200 bytes; i only picks the letter.
    for (int i = 0; s.size() < 50 * 1024; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

TEST_F(SqliteStoreTest, EverythingSavedSurvivesCloseAndReopen) {
    {
        auto s = open();
        ASSERT_TRUE(s);
        EXPECT_TRUE(fs::exists(file_)) << "parent folders are created";
        s->setInt("int", -123456);
        s->setInt("max", std::numeric_limits<int>::max());
        s->setInt("min", std::numeric_limits<int>::min());
        s->setFloat("float", 0.75f);
        s->setString("text", awkwardText());
        s->setString("empty", "");
        s->setInt("overwritten", 1);
        s->setString("deleted", "soon gone");
        // The twelve bytes include the NUL; the check for a plain "key" at the end shows whether
        // it was cut there.
        s->setInt(std::string("key\0with nul", 12), 7);
        ASSERT_TRUE(s->save()) << s->lastError();

        // The second save has to replace a stored number by a text and delete a stored row, not
        // just add new ones.
        s->setInt("overwritten", 2);
        s->setString("overwritten", "now a text");
        s->remove("deleted");
        ASSERT_TRUE(s->save()) << s->lastError();
    }
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("int"), -123456);
    EXPECT_EQ(s->getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s->getFloat("float"), 0.75f);
    EXPECT_EQ(s->getString("text"), awkwardText());
    EXPECT_TRUE(s->has("empty"));
    EXPECT_EQ(s->getString("empty", "fallback"), "");
    EXPECT_EQ(s->getString("overwritten"), "now a text");
    EXPECT_EQ(s->getInt("overwritten", -1), -1) << "the kind is stored too";
    EXPECT_FALSE(s->has("deleted"));
    EXPECT_EQ(s->getInt(std::string("key\0with nul", 12)), 7);
    EXPECT_FALSE(s->has("key")) << "a key is not cut at its NUL";
}

TEST_F(SqliteStoreTest, ChangesWithoutSaveAreNotWritten) {
    {
        auto s = open();
        s->setInt("kept", 1);
        ASSERT_TRUE(s->save());
        // These edits touch a saved key several times and end with its removal. None is saved, so
        // the file must still say 1 after the store closes.
        s->setInt("kept", 2);
        s->setInt("unsaved", 3);
        s->remove("kept");
        s->setInt("kept", 4);
        s->remove("kept");
    }
    auto s = open();
    EXPECT_EQ(s->getInt("kept"), 1);
    EXPECT_FALSE(s->has("unsaved"));
}

struct FloatCase {
    const char* name;
    float value;
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class SqliteFloatRoundTrip : public SqliteStoreTest, public ::testing::WithParamInterface<FloatCase> {};

// Bits are compared because == would accept 0.0 for -0.0 and reject a NaN that came back
// unchanged. The fallback of 12 is none of the tested values, so a lost key shows as well.
TEST_P(SqliteFloatRoundTrip, ReadsBackBitForBit) {
    const float value = GetParam().value;
    {
        auto s = open();
        s->setFloat("f", value);
        ASSERT_TRUE(s->save()) << s->lastError();
    }
    auto s = open();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->getFloat("f", 12.0f)), std::bit_cast<std::uint32_t>(value))
        << "stored " << value;
}

// SQLite turns a NaN bound as a REAL into NULL, and widening a signalling NaN to double usually
// makes it quiet, so these values need a way of storing that keeps the raw bits. The denormals
// would show a flush to zero.
INSTANTIATE_TEST_SUITE_P(AwkwardValues, SqliteFloatRoundTrip,
                         ::testing::Values(FloatCase{"OneTenth", 0.1f}, FloatCase{"OneThird", 1.0f / 3.0f},
                                           FloatCase{"MinusZero", -0.0f}, FloatCase{"TwoToThe24PlusOne", 16777217.0f},
                                           FloatCase{"Largest", 3.4028235e38f},
                                           FloatCase{"SmallestNormalNegative", -1.17549435e-38f},
                                           FloatCase{"SmallestDenormal", std::numeric_limits<float>::denorm_min()},
                                           FloatCase{"Denormal", 1.0e-40f},
                                           FloatCase{"Infinity", std::numeric_limits<float>::infinity()},
                                           FloatCase{"MinusInfinity", -std::numeric_limits<float>::infinity()},
                                           FloatCase{"QuietNanWithPayload", std::bit_cast<float>(0x7fc01234u)},
                                           FloatCase{"SignallingNanNegative", std::bit_cast<float>(0xff800001u)}),
                         test_support::CaseName());

struct CorruptCase {
    const char* name;
    std::string bytes;
};
// Prints the name alone, which keeps the file contents out of test output.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

std::string randomBytes() {
    // The fixed seed gives the same bytes on every run; each number is cut to its low byte.
    std::mt19937 rng(1234);
    std::string s(8192, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

class SqliteCorruptFile : public SqliteStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SqliteCorruptFile, IsReportedByNameAndLeftUntouched) {
    const std::string original = GetParam().bytes;
    writeBytes(file_, original);

    std::string error;
    auto s = eng::SqliteStore::open(file_, error);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    // Compared as a truth value: a failure must not print kilobytes of binary.
    EXPECT_TRUE(readBytes(file_) == original) << "the player's file must not be rewritten";

    // A journal or write-ahead log left behind by the refused open would appear in this listing.
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(file_.parent_path())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"settings.db"}) << "no journal files next to it";
}

// The last case begins with SQLite's correct 16-byte signature, so a check of the signature alone
// would accept it. The whole file is 18 + 90 = 108 bytes.
INSTANTIATE_TEST_SUITE_P(Files, SqliteCorruptFile,
                         ::testing::Values(CorruptCase{"RandomBytes", randomBytes()},
                                           CorruptCase{"TextFile", std::string(600, 'x') +
                                                                       "\n{\"stage\": 12}\nnot a database at all\n"},
                                           CorruptCase{"TruncatedHeader", std::string("SQLite format 3\0\x10\x00", 18) +
                                                                              std::string(90, '\x01')}),
                         test_support::CaseName());

TEST_F(SqliteStoreTest, ForeignTableLayoutIsRefusedWithoutChangingTheFile) {
    fs::create_directories(file_.parent_path());
    sqlite3* other = rawConnection();
    // The table has the name the store uses but other columns, so creating it only if absent would
    // pass over the difference without an error.
    exec(other, "CREATE TABLE entries (name TEXT, amount REAL); INSERT INTO entries VALUES ('x', 1.5);");
    // Closed before the bytes are read, so the copy is of a finished file that no connection will
    // still change.
    sqlite3_close(other);
    const std::string before = readBytes(file_);

    std::string error;
    EXPECT_FALSE(eng::SqliteStore::open(file_, error));
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_TRUE(readBytes(file_) == before) << "the other program's database must not be rewritten";
}

TEST_F(SqliteStoreTest, LockedFileFailsTheSaveAndTheNextSaveWritesThePendingChange) {
    auto s = open();
    ASSERT_TRUE(s);
    s->setInt("before", 1);
    ASSERT_TRUE(s->save());

    sqlite3* other = rawConnection();
    // Holds the write lock from a second connection until the COMMIT below, so the store cannot
    // write in between.
    exec(other, "BEGIN EXCLUSIVE");
    s->setString("data", "pending record");
    EXPECT_FALSE(s->save());
    EXPECT_NE(s->lastError().find(file_.string()), std::string::npos) << s->lastError();
    EXPECT_NE(s->lastError().find("locked"), std::string::npos) << s->lastError();
    EXPECT_EQ(s->getString("data"), "pending record");
    // A second failure must not drop the change either.
    EXPECT_FALSE(s->save()) << "still locked";

    exec(other, "COMMIT");
    sqlite3_close(other);
    // The text is not set again after the lock is gone, so this save can only write it if it was
    // still pending.
    EXPECT_TRUE(s->save()) << s->lastError();
    EXPECT_TRUE(s->lastError().empty());
    // Closes the first store, so the values checked next are read from the file.
    s.reset();

    auto again = open();
    EXPECT_EQ(again->getString("data"), "pending record");
    EXPECT_EQ(again->getInt("before"), 1);
}

TEST_F(SqliteStoreTest, FileHeldExclusivelyByAnotherConnectionFailsOpenAndKeepsItsData) {
    {
        auto s = open();
        s->setInt("stage", 12);
        ASSERT_TRUE(s->save());
    }
    sqlite3* other = rawConnection();
    exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");

    std::string error;
    EXPECT_FALSE(eng::SqliteStore::open(file_, error));
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    sqlite3_close(other);

    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("stage"), 12);
}

TEST_F(SqliteStoreTest, RowsOfUnknownKindAreSkippedButKeptInTheFile) {
    { auto s = open(); }
    sqlite3* other = rawConnection();
    // Needs the table that the open and close just above created. The store has no value kind for
    // 99.
    exec(other, "INSERT INTO entries VALUES ('future', 99, 'x')");
    sqlite3_close(other);
    {
        auto s = open();
        EXPECT_FALSE(s->has("future"));
        // A save of some other key must not rewrite the table from the values in memory, or the
        // skipped row would be lost.
        s->setInt("now", 1);
        ASSERT_TRUE(s->save());
    }
    other = rawConnection();
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT kind FROM entries WHERE key = 'future'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 99);
    // sqlite3_close refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(q);
    sqlite3_close(other);
}

// An outside edit can leave a NULL where the game keeps a value. It is neither a text nor a number,
// and copying it keeps exactly that.
TEST_F(SqliteStoreTest, ANullValueReadsAsNullAndCopiesAsNull) {
    {
        auto s = open();
        s->setString("empty", "");
        ASSERT_TRUE(s->save());
    }
    sqlite3* other = rawConnection();
    // The kind column says text and number, but the value is missing, so the store has to look at
    // the value as well as at the kind.
    exec(other, "INSERT INTO entries VALUES ('text', 3, NULL), ('number', 1, NULL)");
    sqlite3_close(other);
    {
        auto s = open();
        EXPECT_EQ(s->kind("empty"), eng::ValueKind::String) << "an empty text is a text, not a NULL";
        for (const char* key : {"text", "number"}) {
            // The key counts as present although every typed read gives its fallback, which is how
            // a NULL differs from an absent key.
            EXPECT_TRUE(s->has(key)) << key;
            EXPECT_EQ(s->kind(key), eng::ValueKind::Null) << key;
            EXPECT_EQ(s->getString(key, "fallback"), "fallback") << key;
            EXPECT_EQ(s->getInt(key, -1), -1) << key;
        }
        ASSERT_TRUE(s->copy("text", "kept"));
        ASSERT_TRUE(s->save()) << s->lastError();
    }
    auto s = open();
    EXPECT_EQ(s->kind("kept"), eng::ValueKind::Null);
    EXPECT_EQ(s->kind("text"), eng::ValueKind::Null);
}

// The record's tail grows from 2000 to 2299 letters over 300 saves, so its row changes size each
// time while the fifty fixed keys and the volume must stay put.
TEST_F(SqliteStoreTest, ManySavedWritesLeaveUntouchedKeysAsTheyWere) {
    auto s = open();
    for (int i = 0; i < 50; ++i) s->setInt("fixed" + std::to_string(i), i * 31);
    s->setFloat("volume", 0.3f);
    ASSERT_TRUE(s->save());

    std::string record;
    for (int frame = 0; frame < 300; ++frame) {
        record = "record " + std::to_string(frame) + std::string(2000 + frame, 'r');
        s->setString("data", record);
        s->setInt("frame", frame);
        // Removes the key in frames 0, 7 and so on up to 294, at first when it was never set.
        // Frame 299 leaves a remainder of 5, so the last save stores 299.
        if (frame % 7 == 0) s->remove("scratch");
        else s->setInt("scratch", frame);
        ASSERT_TRUE(s->save()) << s->lastError();
    }
    auto check = [&](const eng::SqliteStore& st) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(st.getInt("fixed" + std::to_string(i), -1), i * 31);
        EXPECT_EQ(st.getFloat("volume"), 0.3f);
        EXPECT_EQ(st.getString("data"), record);
        EXPECT_EQ(st.getInt("frame"), 299);
        EXPECT_EQ(st.getInt("scratch", -1), 299);
    };
    // The same checks run on the store that made the changes and then on a fresh one, so memory
    // and file must agree.
    check(*s);
    s.reset();
    check(*open());
}

}  // namespace
