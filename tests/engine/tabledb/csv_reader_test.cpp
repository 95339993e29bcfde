/*
 * Runs readCsv over literal texts and compares the records it fills in. The table-driven cases
 * cover accepted input, checking both the split fields and the line each record starts on. A
 * separate test feeds broken quoting and looks for the line number in the error text.
 */
#include "engine/tabledb/csv_reader.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

using eng::tabledb::CsvRecord;
using eng::tabledb::readCsv;
using Fields = std::vector<std::string>;

// lines and records run in parallel: lines[i] is the 1-based line where records[i] starts, so both
// need the same length.
struct CsvCase {
    const char* name;
    std::string_view text;
    std::vector<std::size_t> lines;
    std::vector<Fields> records;
};
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

const CsvCase kCases[] = {
    {"PlainLf", "a,b\n1,2\n", {1, 2}, {{"a", "b"}, {"1", "2"}}},
    {"CrlfAndNoFinalBreak", "a,b\r\n1,2", {1, 2}, {{"a", "b"}, {"1", "2"}}},
    {"EmptyFields", ",\n,x\n", {1, 2}, {{"", ""}, {"", "x"}}},
    {"QuotedCommaAndDoubledQuote", "\"a,b\",\"say \"\"hi\"\"\"\n", {1}, {{"a,b", "say \"hi\""}}},
    {"LineBreakInsideQuotesKeepsLaterLineNumbersRight",
     "\"two\nlines\",1\nx,2\n",
     {1, 3},
     {{"two\nlines", "1"}, {"x", "2"}}},
    {"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBFh\n\n\r\nv\n", {1, 4}, {{"h"}, {"v"}}},
};

class CsvSplits : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvSplits, IntoRecordsWithTheirFirstLine) {
    const auto& c = GetParam();
    std::vector<CsvRecord> records;
    std::string error;
    ASSERT_TRUE(readCsv(c.text, records, error)) << error;
    // Stops here on a wrong count, because the loop indexes the expected vectors by the actual
    // record number.
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].fields, c.records[i]) << "record " << i;
        EXPECT_EQ(records[i].line, c.lines[i]) << "record " << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, CsvSplits, ::testing::ValuesIn(kCases), test_support::CaseName());

TEST(CsvReader, RefusesBrokenQuotingNamingTheLine) {
    std::vector<CsvRecord> records;
    std::string error;
    EXPECT_FALSE(readCsv("a,b\n1,\"open\n2,3\n", records, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(readCsv("a\n\"x\"y\n", records, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
