/*
 * Runs MakeValidUtf8 and IsValidUtf8 over a table of well-formed and broken byte strings, each
 * with the repaired text expected for it.
 */
#include "game/data/utf8.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
// U+FFFD, the replacement character, encoded as UTF-8.
const std::string R = "\xEF\xBF\xBD";
// One R is expected for each bad byte, not for each bad sequence: E2 82 at the end gives two.
const Utf8Case kCases[] = {
    {"Ascii", "Player 1", "Player 1"},
    {"Hangul", "\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},
    {"FourByte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"LoneContinuation", "a\x80z", "a" + R + "z"},
    {"TruncatedAtEnd", "ab\xE2\x82", "ab" + R + R},
    {"Overlong", "\xC0\xAF", R + R},
    {"OverlongThree", "\xE0\x80\xAF", R + R + R},
    {"Surrogate", "\xED\xA0\x80", R + R + R},
    {"AboveMax", "\xF4\x90\x80\x80", R + R + R + R},
    {"InvalidByte", "\xFF", R},
};

class MakeValidUtf8Table : public ::testing::TestWithParam<Utf8Case> {};
TEST_P(MakeValidUtf8Table, ReplacesOnlyIllFormedBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeValidUtf8(c.in), c.out);
    // Text counts as valid exactly when the repair leaves it unchanged.
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out);
    EXPECT_TRUE(IsValidUtf8(MakeValidUtf8(c.in)));
}
INSTANTIATE_TEST_SUITE_P(Table, MakeValidUtf8Table, ::testing::ValuesIn(kCases), test_support::CaseName());

}  // namespace
