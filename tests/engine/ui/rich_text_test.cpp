/*
 * Checks the step from marked-up text to coloured runs, and the UTF-8 helpers for cleaning and
 * shortening strings. The table gives each text together with the complete list of runs expected
 * from parseRichText, starting from one base colour. A separate test covers the path that leaves
 * markup unparsed.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_names.h"

namespace {

using eng::Color;
using eng::TextRun;

constexpr Color kBase = Color::black();
constexpr Color kRed = Color::fromBytes(255, 0, 0);
constexpr Color kOrange = Color::fromBytes(255, 165, 0);
constexpr Color kPurple = Color::fromBytes(0x9b, 0x5c, 0xf9);
constexpr Color kBlue = Color::fromBytes(0x44, 0x8a, 0xff);
// Differs from kOpaque in alpha alone, so the cases that use them also prove that the last two hex
// digits count.
constexpr Color kFaded = Color::fromBytes(0x44, 0x44, 0x44, 0x55);
constexpr Color kOpaque = Color::fromBytes(0x44, 0x44, 0x44, 0xff);

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

// Recognised tags push or pop a colour and vanish, while malformed or unknown ones stay as text.
// Empty runs are dropped and neighbours of equal colour merge. In UnclosedStack, closing the
// opaque colour returns to the faded one for "3"; the next tag opens the same faded colour, so "3"
// and "4" join as "34".
const RichCase kCases[] = {
    {"Plain", "STAGE 7", {{"STAGE 7", kBase}}},
    {"Empty", "", {}},
    {"OnlyTags", "<color=red></color>", {}},
    {"SixDigits", "a<color=#9b5cf9>+5%</color>b", {{"a", kBase}, {"+5%", kPurple}, {"b", kBase}}},
    {"UpperCaseHex", "<color=#9B5CF9>x</color>", {{"x", kPurple}}},
    {"EightDigitsAlpha", "<color=#44444455>1 a\n</color>", {{"1 a\n", kFaded}}},
    {"Named", "<color=red>-5%</color> <color=orange>-2%</color>", {{"-5%", kRed}, {" ", kBase}, {"-2%", kOrange}}},
    {"Nested",
     "<color=red>r<color=#448aff>b</color>r</color>k",
     {{"r", kRed}, {"b", kBlue}, {"r", kRed}, {"k", kBase}}},
    {"UnclosedColoursTheRest", "x<color=red>y\nz", {{"x", kBase}, {"y\nz", kRed}}},
    // Blocks that open a colour and never close it stack up; the last opened one wins.
    {"UnclosedStack",
     "<color=#44444455>1<color=#444444ff>2</color>3<color=#44444455>4",
     {{"1", kFaded}, {"2", kOpaque}, {"34", kFaded}}},
    {"StrayCloseDropped", "a</color>b", {{"ab", kBase}}},
    {"SameColourMerged", "<color=red>a</color><color=#ff0000>b</color>", {{"ab", kRed}}},
    {"UnknownTagLiteral", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
    {"BadHexLiteral", "<color=#12345>x", {{"<color=#12345>x", kBase}}},
    {"UnknownNameLiteral", "<color=blue>x", {{"<color=blue>x", kBase}}},
    {"UnterminatedTagLiteral", "a<color=red", {{"a<color=red", kBase}}},
    {"LoneAngle", "1 < 2", {{"1 < 2", kBase}}},
    {"Hangul", "<color=#ff0000>공격력</color> +5", {{"공격력", kRed}, {" +5", kBase}}},
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoColouredRuns) {
    const auto& c = GetParam();
    EXPECT_EQ(eng::parseRichText(c.text, kBase), c.runs);
}

INSTANTIATE_TEST_SUITE_P(Table, RichText, ::testing::ValuesIn(kCases), test_support::CaseName());

TEST(RichTextPlain, ShowsMarkupLiterally) {
    EXPECT_EQ(eng::plainTextRuns("<color=red>Kim</color>", kBase),
              (std::vector<TextRun>{{"<color=red>Kim</color>", kBase}}));
}

TEST(Utf8, SanitizeReplacesBrokenSequencesAndKeepsGoodOnes) {
    EXPECT_EQ(eng::sanitizeUtf8("ok 한글"), "ok 한글");
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one.
    EXPECT_EQ(eng::sanitizeUtf8("a\xff"
                                "b"),
              "a\xEF\xBF\xBD"
              "b");                                                                        // stray byte
    // Each bad byte gets its own U+FFFD (EF BF BD), not one for the whole sequence: two bytes give
    // two marks, and the three-byte surrogate below gives three.
    EXPECT_EQ(eng::sanitizeUtf8("\xED\x95"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // cut short
    EXPECT_EQ(eng::sanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong '/'
    EXPECT_EQ(eng::sanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(eng::sanitizeUtf8("a\r\nb"), "a\nb");
}

TEST(Utf8, PopRemovesWholeCodePoints) {
    std::string s = "a한";
    // The string holds four bytes; the first pop must take the last three together. The third pop
    // runs on an empty string and must do nothing.
    eng::popUtf8(s);
    EXPECT_EQ(s, "a");
    eng::popUtf8(s);
    eng::popUtf8(s);
    EXPECT_EQ(s, "");
}

}  // namespace
