/*
 * Drives TableDatabase against real files in temporary folders. A schema.json declares tables and
 * columns by id and type, and one CSV file per table, named after the table, holds the rows. Tests
 * write a folder, open a database on it and then look up tables and typed columns by id, checking
 * values, error texts and error counts. The refresh tests add a second folder with CSV files only,
 * which has to fit the schema of the first. Nearly all of them start from the same two tables,
 * level and reward, and overwrite single files to create a fault.
 */
#include "engine/tabledb/table_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "tests/support/case_names.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::tabledb;

// These ids repeat the hex strings in schemaJson. Lookups go by id, so a change on one side alone
// makes the table or column impossible to find.
constexpr Id128 kLevelTable = Id128::fromHex("a0000000000000000000000000000001");
constexpr Id128 kLevelName = Id128::fromHex("a0000000000000000000000000000002");
constexpr Id128 kLevelLv = Id128::fromHex("a0000000000000000000000000000003");
constexpr Id128 kLevelExp = Id128::fromHex("a0000000000000000000000000000004");
constexpr Id128 kLevelRate = Id128::fromHex("a0000000000000000000000000000005");
constexpr Id128 kRewardTable = Id128::fromHex("b0000000000000000000000000000001");
constexpr Id128 kRewardId = Id128::fromHex("b0000000000000000000000000000003");

// Two tables; the names are parameters so that a test can rename them and keep the ids.
std::string schemaJson(const std::string& level = "level", const std::string& lv = "lv") {
    // The raw string is closed and reopened around the two names, and the ids stay literal. The
    // order of the columns matters too: the header line of each CSV file has to list the same
    // names in the same order.
    return R"({"tables":[
      {"name":")" +
           level + R"(","id":"a0000000000000000000000000000001","columns":[
        {"name":"name","id":"a0000000000000000000000000000002","type":"text"},
        {"name":")" +
           lv + R"(","id":"a0000000000000000000000000000003","type":"int32"},
        {"name":"exp","id":"a0000000000000000000000000000004","type":"int64"},
        {"name":"rate","id":"a0000000000000000000000000000005","type":"float32"}]},
      {"name":"reward","id":"b0000000000000000000000000000001","columns":[
        {"name":"name","id":"b0000000000000000000000000000002","type":"text"},
        {"name":"id","id":"b0000000000000000000000000000003","type":"int32"}]}]})";
}

// Row 1 holds the edge values: a quoted comma, the smallest int32 and a number too big for 32
// bits. Row 2 leaves its three number fields empty. Several tests expect the lv column to read 1,
// INT32_MIN, 0.
constexpr const char* kLevelCsv =
    "name,lv,exp,rate\n"
    "first,1,10,0.5\n"
    "\"big, quoted\",-2147483648,5000000000,-0.25\n"
    "empty,,,\n";
constexpr const char* kRewardCsv = "name,id\nr,7\n";

// A fresh folder per test, removed afterwards.
class TableFolder {
public:
    TableFolder() {
        // The counter is shared by all folders of the process and separates them from each other,
        // while the process id separates test programs running at the same time.
        static std::atomic<int> next{0};
        path_ =
            fs::temp_directory_path() / ("vellum-tabledb-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        // A process id can come round again, so a folder left by an earlier run that was cut short
        // is emptied before use.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TableFolder() {
        std::error_code ec;
        // The overload with an error code is used because a destructor must not throw; a failed
        // removal is ignored.
        fs::remove_all(path_, ec);
    }
    TableFolder& write(const std::string& name, const std::string& text) {
        // Binary mode keeps \n and \r\n exactly as given. The temporary stream truncates an
        // existing file and closes it at the end of the statement, so a second write under the
        // same name replaces the first and the text is on disk before a database opens it.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return *this;
    }
    TableFolder& standard() {
        // Returns the folder for chaining, so standard().write("level.csv", ...) means the usual
        // set with one file swapped.
        return write("schema.json", schemaJson()).write("level.csv", kLevelCsv).write("reward.csv", kRewardCsv);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Counts reads, to show when the database touches its files.
class CountingSource final : public TableSource {
public:
    // The counter is held by reference and belongs to the test, so it has to outlive the database
    // that owns this source.
    CountingSource(fs::path folder, int& reads) : inner_(folderTableSource(std::move(folder))), reads_(reads) {}
    std::optional<std::string> read(std::string_view name) override {
        // Counts the attempt before the inner source answers, so a read that fails is counted as
        // well.
        ++reads_;
        return inner_->read(name);
    }
    const std::string& error() const override { return inner_->error(); }
    std::string describe() const override { return inner_->describe(); }

private:
    std::unique_ptr<TableSource> inner_;
    int& reads_;
};

// A row type of our own, as an accessor would be.
class PlainRow : public Row {
public:
    using Row::Row;
};
class PlainFactory final : public RowFactory {
public:
    // The two overloads match the two ways to make a row: from the table alone, or from the table
    // and a row id.
    std::unique_ptr<Row> NewEntity(const TableHandle& t) const override { return std::make_unique<PlainRow>(t); }
    std::unique_ptr<Row> NewEntity(const TableHandle& t, Id128 id) const override {
        return std::make_unique<PlainRow>(t, id);
    }
};

// Captures the log for the length of a test.
class LogCapture {
public:
    LogCapture() {
        // The sink captures this, so the object must stay where it is while installed. Only the
        // message is kept; level and the other text are dropped.
        eng::log::setSink([this](eng::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
    }
    // Installs an empty sink instead of putting back an earlier one, so captures cannot be nested.
    // The destructor body runs before lines is destroyed, so the sink is replaced while the vector
    // still exists.
    ~LogCapture() { eng::log::setSink({}); }
    std::vector<std::string> lines;
};

// Reads the lv column of the level table in stored order, looking both up afresh on each call, so
// after a refresh it shows the new data. A failed lookup gives an empty vector, which makes the
// caller's comparison fail instead of dereferencing null.
std::vector<std::int32_t> levels(TableDatabase& db) {
    std::vector<std::int32_t> out;
    auto table = db.table(kLevelTable);
    auto lv = db.column<std::int32_t>(table, kLevelLv);
    if (!table || !lv) return out;
    table->forEachRow(PlainFactory{}, [&](const Row& r) { out.push_back(lv->at(r.index())); });
    return out;
}

TEST(TableDatabase, ReadsNothingBeforeTheFirstTableIsAskedFor) {
    TableFolder folder;
    folder.standard();
    int reads = 0;
    TableDatabase db(std::make_unique<CountingSource>(folder.path(), reads));
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(db.loaded());
    // The first lookup asks for reward only, yet it loads the whole set: schema.json, level.csv
    // and reward.csv make three reads.
    ASSERT_NE(db.table(kRewardTable), nullptr);
    EXPECT_EQ(reads, 3);  // the schema and both tables, once
    db.table(kLevelTable);
    EXPECT_EQ(reads, 3);
}

TEST(TableDatabase, ServesTypedColumnsInStoredOrder) {
    TableFolder folder;
    folder.standard();
    TableDatabase db(folderTableSource(folder.path()));
    auto table = db.table(kLevelTable);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3u);
    auto name = db.column<std::string>(table, kLevelName);
    auto lv = db.column<std::int32_t>(table, kLevelLv);
    auto exp = db.column<std::int64_t>(table, kLevelExp);
    auto rate = db.column<float>(table, kLevelRate);
    // A null column would crash the at() calls below, so the test ends here if one of the four is
    // missing.
    ASSERT_TRUE(name && lv && exp && rate);
    EXPECT_EQ(name->at(1), "big, quoted");
    EXPECT_EQ(lv->at(1), INT32_MIN);
    EXPECT_EQ(exp->at(1), 5000000000LL);  // above 2^32, not only 2^31
    EXPECT_EQ(rate->at(0), 0.5f);
    EXPECT_EQ(rate->at(1), -0.25f);
    // Empty number fields read as zero.
    EXPECT_EQ(lv->at(2), 0);
    EXPECT_EQ(exp->at(2), 0);
    EXPECT_EQ(rate->at(2), 0.0f);
    EXPECT_EQ(levels(db), (std::vector<std::int32_t>{1, INT32_MIN, 0}));
    // Empty number fields are valid input and must not be counted as errors.
    EXPECT_EQ(db.errorCount(), 0u);
}

TEST(TableDatabase, FindsTablesAndColumnsByIdWhateverTheirNames) {
    TableFolder folder;
    // The data file follows the table name, so renaming the table to "stufe" means writing
    // stufe.csv. In the header, replace(5, 2, ...) skips the five characters of "name," and swaps
    // the two of "lv", which keeps the header equal to the schema.
    folder.write("schema.json", schemaJson("stufe", "niveau"))
        .write("stufe.csv", std::string(kLevelCsv).replace(5, 2, "niveau"))
        .write("reward.csv", kRewardCsv);
    TableDatabase db(folderTableSource(folder.path()));
    auto table = db.table(kLevelTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "stufe");
    EXPECT_EQ(levels(db), (std::vector<std::int32_t>{1, INT32_MIN, 0}));
}

TEST(TableDatabase, RaisesEveryMissingOrMistypedColumnWithoutThrowing) {
    TableFolder folder;
    folder.standard();
    TableDatabase db(folderTableSource(folder.path()));
    LogCapture log;
    auto table = db.table(kLevelTable);
    const Id128 absent = Id128::fromHex("ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(db.column<std::int32_t>(table, absent), nullptr);
    // The same failing lookup is repeated on purpose: the error counter must rise again while the
    // log gains no second line.
    EXPECT_EQ(db.column<std::int32_t>(table, absent), nullptr);
    EXPECT_EQ(db.errorCount(), 2u);   // raised at every call...
    EXPECT_EQ(log.lines.size(), 1u);  // ...logged once
    EXPECT_NE(db.lastError().find("level"), std::string::npos);

    EXPECT_EQ(db.column<std::int32_t>(table, kLevelExp), nullptr);  // int64 read as int32
    EXPECT_NE(db.lastError().find("int64"), std::string::npos) << db.lastError();
    // A null table is an accepted argument and counts as an error of its own. The total is then
    // two for the absent id, one for the wrong type and one for this call, which makes 4.
    EXPECT_EQ(db.column<std::int32_t>(nullptr, kLevelLv), nullptr);
    EXPECT_EQ(db.errorCount(), 4u);
}

// Each string in mentions must occur somewhere in the single load error; their order and the words
// between them are free.
struct BadFileCase {
    const char* name;
    std::string level;                  // the text of level.csv
    std::vector<std::string> mentions;  // what the error must name
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

const BadFileCase kBadFiles[] = {
    {"NotANumber", "name,lv,exp,rate\na,1,2,3\nb,x1,2,3\n", {"level.csv", "line 3", "'lv'", "x1"}},
    {"OverInt32", "name,lv,exp,rate\na,2147483648,2,3\n", {"level.csv", "line 2", "'lv'", "int32"}},
    {"OverInt64", "name,lv,exp,rate\na,1,9223372036854775808,3\n", {"level.csv", "line 2", "'exp'"}},
    {"TrailingJunk", "name,lv,exp,rate\na,1 ,2,3\n", {"level.csv", "line 2", "'lv'"}},
    {"NotFinite", "name,lv,exp,rate\na,1,2,nan\n", {"level.csv", "line 2", "'rate'"}},
    {"ShortRow", "name,lv,exp,rate\na,1,2,3\n\"multi\nline\",1,2\n", {"level.csv", "line 3", "3 fields"}},
    {"LongRow", "name,lv,exp,rate\na,1,2,3,4\n", {"level.csv", "line 2", "5 fields"}},
    {"HeaderRenamed", "name,level,exp,rate\na,1,2,3\n", {"level.csv", "line 1", "'level'", "'lv'"}},
    {"HeaderShort", "name,lv,exp\n", {"level.csv", "line 1", "3 columns"}},
    {"NoHeader", "", {"level.csv", "line 1"}},
    {"UnclosedQuote", "name,lv,exp,rate\n\"a,1,2,3\n", {"level.csv", "line 2"}},
};

class BadTableFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadTableFile, IsRefusedNamingFileLineAndColumnWhileTheOtherTablesLoad) {
    const auto& c = GetParam();
    TableFolder folder;
    // The second write replaces the good level.csv, leaving the schema and reward.csv intact.
    folder.standard().write("level.csv", c.level);
    LogCapture log;
    TableDatabase db(folderTableSource(folder.path()));
    EXPECT_NE(db.table(kRewardTable), nullptr);
    // One bad file must give exactly one error, even though two tables were loaded. The assert
    // also guards the index 0 used below.
    ASSERT_EQ(db.loadErrors().size(), 1u);
    for (const auto& m : c.mentions) EXPECT_NE(db.loadErrors()[0].find(m), std::string::npos) << db.loadErrors()[0];

    // Asking for the refused table gives null and sets lastError, which names the table; the
    // details of file and line stay in loadErrors.
    EXPECT_EQ(db.table(kLevelTable), nullptr);
    EXPECT_NE(db.lastError().find("'level'"), std::string::npos) << db.lastError();
}
INSTANTIATE_TEST_SUITE_P(Table, BadTableFile, ::testing::ValuesIn(kBadFiles), test_support::CaseName());

TEST(TableDatabase, MissingFilesAreReportedByName) {
    TableFolder folder;
    folder.write("schema.json", schemaJson()).write("reward.csv", kRewardCsv);
    LogCapture log;
    TableDatabase db(folderTableSource(folder.path()));
    EXPECT_EQ(db.table(kLevelTable), nullptr);
    // The schema still lists level, so the message can use its name although level.csv does not
    // exist.
    EXPECT_NE(db.lastError().find("table 'level'"), std::string::npos) << db.lastError();
    EXPECT_EQ(db.table(Id128::fromHex("0123456789abcdef0123456789abcdef")), nullptr);
    // An id that is not in the schema has no name to show, so the message has to carry the id in
    // hex.
    EXPECT_NE(db.lastError().find("0123456789abcdef0123456789abcdef"), std::string::npos);

    // With no schema.json there are no tables at all, and the load error must name that file.
    TableFolder empty;
    TableDatabase none(folderTableSource(empty.path()));
    EXPECT_EQ(none.table(kRewardTable), nullptr);
    ASSERT_FALSE(none.loadErrors().empty());
    EXPECT_NE(none.loadErrors()[0].find("schema.json"), std::string::npos);
}

TEST(TableDatabase, RefusesASchemaThatBreaksItsOwnRules) {
    // Each entry must be refused while reading the schema. In the repeated id case, t.csv fits the
    // one declared column, so the clash between the table's id and the column's id is the only
    // thing left to object to.
    const std::string bad[] = {
        "not json",
        R"({"tables":[]})",
        R"({"tables":[{"name":"t","id":"c0000000000000000000000000000001","columns":[
            {"name":"id","id":"c0000000000000000000000000000002","type":"int32"}]}]})",   // no name column first
        R"({"tables":[{"name":"t","id":"c0000000000000000000000000000001","columns":[
            {"name":"name","id":"c0000000000000000000000000000001","type":"text"}]}]})",  // repeated id
        R"({"tables":[{"name":"t","id":"c000","columns":[]}]})",
        R"({"tables":[{"name":"t","id":"c0000000000000000000000000000001","columns":[
            {"name":"name","id":"c0000000000000000000000000000002","type":"double"}]}]})",
    };
    LogCapture log;
    for (const auto& schema : bad) {
        TableFolder folder;
        folder.write("schema.json", schema).write("t.csv", "name\nx\n");
        TableDatabase db(folderTableSource(folder.path()));
        EXPECT_EQ(db.table(Id128::fromHex("c0000000000000000000000000000001")), nullptr) << schema;
        EXPECT_FALSE(db.loadErrors().empty()) << schema;
    }
}

TEST(TableDatabase, AnEmptyTableHasNoRows) {
    TableFolder folder;
    // A header without rows is a valid table, so the lookup must succeed; only a file without a
    // header is refused.
    folder.standard().write("reward.csv", "name,id\n");
    TableDatabase db(folderTableSource(folder.path()));
    auto table = db.table(kRewardTable);
    ASSERT_NE(table, nullptr);
    int calls = 0;
    table->forEachRow(PlainFactory{}, [&](const Row&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(table->rowCount(), 0u);
}

TEST(Table, FiltersSortsStablyAndHandsOutTheSameRowsEachTime) {
    TableFolder folder;
    folder.standard().write("level.csv", "name,lv,exp,rate\na,3,0,0\nb,1,0,0\nc,3,1,0\nd,2,0,0\ne,9,0,0\n");
    TableDatabase db(folderTableSource(folder.path()));
    auto table = db.table(kLevelTable);
    auto lv = db.column<std::int32_t>(table, kLevelLv);
    auto name = db.column<std::string>(table, kLevelName);
    ASSERT_TRUE(table && lv && name);

    std::string order;
    // The arguments after the factory are the visitor, the filter and the ordering. The filter
    // drops e (lv 9), leaving a3 b1 c3 d2, which sorts to b1 d2 a3 c3.
    table->forEachRow(
        PlainFactory{}, [&](const Row& r) { order += name->at(r.index()); },
        [&](const Row& r) { return lv->at(r.index()) != 9; },
        [&](const Row& a, const Row& b) { return lv->at(a.index()) < lv->at(b.index()); });
    EXPECT_EQ(order, "bdac");  // a before c: equal keys keep stored order

    // Addresses are compared, not values: the table must keep the rows it made and hand them out
    // again, even though each call passes a new temporary factory.
    std::vector<const Row*> first, second;
    table->forEachRow(PlainFactory{}, [&](const Row& r) { first.push_back(&r); });
    table->forEachRow(PlainFactory{}, [&](const Row& r) { second.push_back(&r); });
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 5u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->index(), i);
        // The row id and the stored index must convert back and forth without loss.
        EXPECT_EQ(table->indexOf(first[i]->rowId()), i);
        EXPECT_NE(first[i]->rowId(), table->id());
        // The rows must be of the type the factory makes, not plain Row objects.
        EXPECT_NE(dynamic_cast<const PlainRow*>(first[i]), nullptr);
    }
    // With five rows the valid indexes are 0 to 4. rowIdAt accepts 5 and still returns an id, but
    // that id, like the table's own, belongs to no row.
    EXPECT_EQ(table->indexOf(table->rowIdAt(5)), Row::kNoIndex);
    EXPECT_EQ(table->indexOf(table->id()), Row::kNoIndex);
    EXPECT_EQ(PlainRow(table, table->rowIdAt(99)).index(), Row::kNoIndex);
    EXPECT_EQ(lv->at(Row::kNoIndex), 0);  // a row outside the table reads as zero
}

TEST(TableDatabaseRefresh, AMatchingFolderReplacesEveryTableAndFlagsTheOldOnes) {
    TableFolder shipped, online;
    shipped.standard();
    // This folder has no schema.json; its files are checked against the schema that came with the
    // shipped one.
    online.write("level.csv", "name,lv,exp,rate\nnew,42,1,1\n").write("reward.csv", "name,id\n");
    TableDatabase db(folderTableSource(shipped.path()));
    auto oldTable = db.table(kLevelTable);
    auto oldColumn = db.column<std::int32_t>(oldTable, kLevelLv);
    ASSERT_TRUE(oldTable && oldColumn);

    ASSERT_TRUE(db.refreshFrom(online.path().string())) << db.refreshError();
    EXPECT_TRUE(oldTable->deleted());
    EXPECT_TRUE(oldColumn->deleted());
    // The old column is flagged but keeps its data, here lv of the first shipped row. Holders can
    // finish with it, but they have to look the column up again to see new values.
    EXPECT_EQ(oldColumn->at(0), 1);  // still readable by whoever holds it
    EXPECT_EQ(levels(db), (std::vector<std::int32_t>{42}));
    EXPECT_EQ(db.table(kRewardTable)->rowCount(), 0u);
    EXPECT_EQ(db.table(kLevelTable)->id(), kLevelTable);
}

TEST(TableDatabaseRefresh, AnyMismatchKeepsTheShippedData) {
    LogCapture log;
    TableFolder shipped;
    shipped.standard();
    TableDatabase db(folderTableSource(shipped.path()));
    auto before = db.table(kLevelTable);

    TableFolder oneBad, oneMissing;
    // level.csv is good in both folders, so a refresh that swapped tables one at a time would
    // already show 42. Only reward is wrong: unreadable as int32 in one folder, absent in the
    // other.
    oneBad.write("level.csv", "name,lv,exp,rate\nnew,42,1,1\n").write("reward.csv", "name,id\nr,seven\n");
    oneMissing.write("level.csv", "name,lv,exp,rate\nnew,42,1,1\n");
    // The empty string must stay last, because the check after the loop reads the error of the
    // latest attempt and expects the text for a location that names no source.
    for (const auto& location :
         {oneBad.path().string(), oneMissing.path().string(), std::string("http://127.0.0.1:1"), std::string()}) {
        EXPECT_FALSE(db.refreshFrom(location)) << location;
        EXPECT_FALSE(db.refreshError().empty());
        EXPECT_FALSE(before->deleted()) << location;
        // The very same table object must come back, so pointers held before a failed refresh stay
        // current.
        EXPECT_EQ(db.table(kLevelTable), before);
    }
    EXPECT_NE(db.refreshError().find("no source"), std::string::npos);
    EXPECT_EQ(levels(db), (std::vector<std::int32_t>{1, INT32_MIN, 0}));
}

TEST(TableDatabaseRefresh, BeforeTheFirstReadStillChecksAgainstTheShippedSchema) {
    TableFolder shipped, online;
    shipped.standard();
    online.write("level.csv", "name,lv,exp,rate\nnew,42,1,1\n").write("reward.csv", "name,id\n");
    TableDatabase db(folderTableSource(shipped.path()));
    // No table has been asked for yet, so the refresh itself has to bring in the shipped schema.
    // The later lookup must then serve the refreshed rows and not load the shipped ones over them.
    ASSERT_TRUE(db.refreshFrom(online.path().string()));
    EXPECT_EQ(levels(db), (std::vector<std::int32_t>{42}));
}

TEST(TableSources, ReadOnlyPlainFileNames) {
    TableFolder folder;
    folder.write("ok.csv", "x");
    auto source = folderTableSource(folder.path() / "sub");
    // The subfolder is created so that "../ok.csv" would lead to a file that exists. The refusal
    // therefore comes from the form of the name, not from a missing file.
    fs::create_directories(folder.path() / "sub");
    EXPECT_FALSE(source->read("../ok.csv"));
    // Joining an absolute path to a folder with the / operator of std::filesystem discards the
    // folder, so such names must be refused before the join.
    EXPECT_FALSE(source->read("/etc/passwd"));
    // The same file can be read under its plain name from its own folder, which shows that the
    // refusals above are not caused by the file.
    EXPECT_EQ(folderTableSource(folder.path())->read("ok.csv").value_or(""), "x");
    EXPECT_FALSE(shippedTableSource()->read("../../CMakeLists.txt"));
}

}  // namespace
