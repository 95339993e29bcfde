/*
 * Pins the text form of an outbox event in both directions: OutboxLineOf must give the exact
 * expected JSON line, and ParseOutboxLine must turn that line back into an equal event. One table
 * pairs events with their lines, a second lists lines the parser has to refuse. Two plain tests
 * add malformed UTF-8 and the ends of the 64-bit integer range. All of it works on strings in
 * memory, so no case depends on a file or on another case.
 */
#include "platform/analytics/outbox_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace {

using plat::AnalyticsParam;
using plat::OutboxEvent;

// 32 lowercase hex digits, the form the parser accepts; the IdTooShort and IdInCapitals rows below
// show that a shorter id or one in capitals is refused.
constexpr const char* kId = "0123456789abcdef0123456789abcdef";

struct LineCase {
    const char* name;
    OutboxEvent event;
    std::string line;
};
// GoogleTest finds this by argument type and prints the row's name for a parameter, instead of
// dumping the whole struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The expected text is compared byte for byte, so the order of the keys is part of the format:
// event, id, user, params, and name, type, value inside a parameter. In the escaping row the event
// holds a real quote and a real line break, while the raw string holds the two-character JSON
// escapes. 5000000000 is above 4294967295, so a 32-bit step on the way would change it.
const LineCase kLines[] = {
    {"NoParameters",
     {kId, "login", "u1", {}},
     R"({"event":"login","id":")" + std::string(kId) + R"(","user":"u1","params":[]})"},
    {"TypesAndOrderKept",
     {kId,
      "level_up",
      "u1",
      {AnalyticsParam::text("time", "05/31/2020 21:34:56"), AnalyticsParam::integer("playtime", 12),
       AnalyticsParam::integer("level", 5)}},
     R"({"event":"level_up","id":")" + std::string(kId) +
         R"(","user":"u1","params":[{"name":"time","type":"text","value":"05/31/2020 21:34:56"},)"
         R"({"name":"playtime","type":"integer","value":12},{"name":"level","type":"integer","value":5}]})"},
    {"DigitsInATextStayText",
     {kId, "ad", "u1", {AnalyticsParam::text("type", "12"), AnalyticsParam::integer("currency", -3)}},
     R"({"event":"ad","id":")" + std::string(kId) +
         R"(","user":"u1","params":[{"name":"type","type":"text","value":"12"},)"
         R"({"name":"currency","type":"integer","value":-3}]})"},
    {"IntegersPast32Bits",
     {kId, "ad", "u1", {AnalyticsParam::integer("currency", 5000000000LL)}},
     R"({"event":"ad","id":")" + std::string(kId) +
         R"(","user":"u1","params":[{"name":"currency","type":"integer","value":5000000000}]})"},
    {"QuotesAndLineBreaksEscapedOnOneLine",
     {kId, "ad", "u1", {AnalyticsParam::text("type", "a\"b\nc")}},
     R"({"event":"ad","id":")" + std::string(kId) +
         R"(","user":"u1","params":[{"name":"type","type":"text","value":"a\"b\nc"}]})"},
    {"HangulKeptAsItIs",
     {kId, "ad", "운영", {AnalyticsParam::text("type", "보상")}},
     R"({"event":"ad","id":")" + std::string(kId) +
         R"(","user":"운영","params":[{"name":"type","type":"text","value":"보상"}]})"},
};

class OutboxLine : public ::testing::TestWithParam<LineCase> {};
TEST_P(OutboxLine, IsOneObjectWithTheEventItsIdThenItsTypedParametersAndReadsBack) {
    const LineCase& c = GetParam();
    const std::string line = plat::OutboxLineOf(c.event);
    EXPECT_EQ(line, c.line);
    // Readers split the file with std::getline, so a raw line break in a value would cut one event
    // into two unreadable pieces.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    OutboxEvent back;
    ASSERT_TRUE(plat::ParseOutboxLine(line, back));
    EXPECT_EQ(back, c.event);
}
// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, OutboxLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A user id or a name from elsewhere may be any bytes: bad ones become U+FFFD, the rest is kept, and
// the line still reads.
TEST(OutboxLineText, BadUtf8IsReplacedAndTheLineStillReads) {
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character that neither 'p' nor '(' can
    // continue. Just the bad byte is replaced, by EF BF BD, and the character after it stays.
    const std::string line = plat::OutboxLineOf({kId, "ad", "ab\xff", {AnalyticsParam::text("ty\xc3pe", "x\xc3(")}});
    EXPECT_EQ(line, "{\"event\":\"ad\",\"id\":\"" + std::string(kId) +
                        "\",\"user\":\"ab\xEF\xBF\xBD\",\"params\":[{\"name\":\"ty\xEF\xBF\xBDpe\",\"type\":\"text\","
                        "\"value\":\"x\xEF\xBF\xBD(\"}]}");
    OutboxEvent back;
    ASSERT_TRUE(plat::ParseOutboxLine(line, back));
    // The replacement is not undone by reading: the event comes back with U+FFFD in place of the
    // original byte.
    EXPECT_EQ(back.userId, "ab\xEF\xBF\xBD");
}

struct RefusedCase {
    const char* name;
    std::string line;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Shared by the rows whose id is not the point, so that they fail for the reason in their name. It
// must stay above kRefused, because both are initialised at run time in the order they are
// defined.
const std::string kGoodId = std::string(R"("id":")") + kId + "\"";
// The first two rows are not complete JSON; the others are valid JSON with a wrong shape.
// 9223372036854775808 is one more than INT64_MAX and still fits an unsigned 64-bit number, so
// being a whole number is not enough to be accepted.
const RefusedCase kRefused[] = {
    {"Empty", ""},
    {"CutShortByAKill", R"({"event":"login",)" + kGoodId + R"(,"user":"u1","par)"},
    {"NotAnObject", R"(["login"])"},
    {"LineOfAnOlderBuildWithoutId", R"({"event":"login","user":"u1","params":[]})"},
    {"IdTooShort", R"({"event":"login","id":"0123","user":"u1","params":[]})"},
    {"IdInCapitals", R"({"event":"login","id":"0123456789ABCDEF0123456789ABCDEF","user":"u1","params":[]})"},
    {"IdNotText", R"({"event":"login","id":5,"user":"u1","params":[]})"},
    {"NoEventName", R"({"event":"",)" + kGoodId + R"(,"user":"u1","params":[]})"},
    {"NoUser", R"({"event":"login",)" + kGoodId + R"(,"params":[]})"},
    {"ParamsNotAList", R"({"event":"login",)" + kGoodId + R"(,"user":"u1","params":{}})"},
    {"ParamWithoutName", R"({"event":"ad",)" + kGoodId + R"(,"user":"u1","params":[{"type":"text","value":"x"}]})"},
    {"TextTypeWithANumber",
     R"({"event":"ad",)" + kGoodId + R"(,"user":"u1","params":[{"name":"t","type":"text","value":1}]})"},
    {"IntegerTypeWithAText",
     R"({"event":"ad",)" + kGoodId + R"(,"user":"u1","params":[{"name":"t","type":"integer","value":"1"}]})"},
    {"IntegerTypeWithAFraction",
     R"({"event":"ad",)" + kGoodId + R"(,"user":"u1","params":[{"name":"t","type":"integer","value":1.5}]})"},
    {"IntegerPast64Bits", R"({"event":"ad",)" + kGoodId +
                              R"(,"user":"u1","params":[{"name":"t","type":"integer","value":9223372036854775808}]})"},
    {"UnknownType",
     R"({"event":"ad",)" + kGoodId + R"(,"user":"u1","params":[{"name":"t","type":"float","value":1}]})"},
};

class OutboxLineRefused : public ::testing::TestWithParam<RefusedCase> {};
// Only the refusal is checked; what the event holds afterwards is left open, so callers should not
// rely on it.
TEST_P(OutboxLineRefused, IsNotReadAsAnEvent) {
    OutboxEvent out;
    EXPECT_FALSE(plat::ParseOutboxLine(GetParam().line, out));
}
INSTANTIATE_TEST_SUITE_P(Table, OutboxLineRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A double has 53 bits of precision and would turn 9223372036854775807 into 9223372036854775808,
// so equality here shows that the values stay integers both ways.
TEST(OutboxLineText, TheLargestAndSmallestIntegersReadBack) {
    const OutboxEvent e{
        kId, "ad", "u", {AnalyticsParam::integer("a", INT64_MAX), AnalyticsParam::integer("b", INT64_MIN)}};
    OutboxEvent back;
    ASSERT_TRUE(plat::ParseOutboxLine(plat::OutboxLineOf(e), back));
    EXPECT_EQ(back, e);
}

}  // namespace
