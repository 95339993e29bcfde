/*
 * Pins down, through plain function calls, how a time server's answer becomes a UTC time and how
 * server addresses are read from text. Both parsers return an optional, and an empty one means the
 * text was refused. Times that parse are also turned into the +9 hours text, and hosts that parse
 * are written out and read in again.
 */
#include "game/services/daytime.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono;

// Does not check that the day exists: June 31 would quietly become July 1, so callers must pass
// real dates.
UtcTime at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

struct AnswerCase {
    const char* name;
    std::string answer;
    std::optional<UtcTime> time;  // nothing: the answer holds no time
    const char* timestamp = "";   // the text that goes with it (+9 hours)
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The time is the 17 characters after the first blank, laid out as yy-mm-dd hh:mm:ss with the year
// counted from 2000; the number before the blank is skipped. The text is month/day/year and moves
// the date along with the hour: 20:30:05 on 12/31/2024 plus 9 hours is 05:30:05 on 01/01/2025. The
// bad_digits row has a letter O in its year.
const AnswerCase kAnswers[] = {
    {"nist_line", "\n59000 20-05-31 12:34:56 50 0 0 0.0 UTC(NIST) * \n", at(2020, 5, 31, 12, 34, 56),
     "05/31/2020 21:34:56"},
    {"plus_9_hours_crosses_midnight", "\n60310 24-01-10 15:00:00 00 0 0 0.0 UTC(NIST) * \n", at(2024, 1, 10, 15),
     "01/11/2024 00:00:00"},
    {"plus_9_hours_crosses_the_new_year", "\n60675 24-12-31 20:30:05 00 0 0 0.0 UTC(NIST) * \n",
     at(2024, 12, 31, 20, 30, 5), "01/01/2025 05:30:05"},
    {"leap_day_plus_9_hours", "\n60369 24-02-28 22:00:00 00 0 0 0.0 UTC(NIST) *\n", at(2024, 2, 28, 22),
     "02/29/2024 07:00:00"},
    {"exactly_seventeen_characters_after_the_blank", "x 25-06-01 08:09:10", at(2025, 6, 1, 8, 9, 10),
     "06/01/2025 17:09:10"},
    {"empty", "", std::nullopt},
    {"no_blank", "25-06-01T08:09:10+00:00", std::nullopt},
    {"short", "\n59000 20-05-31 12:34", std::nullopt},
    {"bad_digits", "\n59000 2O-05-31 12:34:56 50 0 0 0.0 UTC(NIST) *\n", std::nullopt},
    {"month_13", "\n59000 20-13-31 12:34:56 50 0 0 0.0 UTC(NIST) *\n", std::nullopt},
    {"no_june_31", "\n59000 20-06-31 12:34:56 50 0 0 0.0 UTC(NIST) *\n", std::nullopt},
    {"hour_24", "\n59000 20-05-31 24:00:00 50 0 0 0.0 UTC(NIST) *\n", std::nullopt},
    {"slashes_instead_of_hyphens", "\n59000 20/05/31 12:34:56 50 0 0 0.0 UTC(NIST) *\n", std::nullopt},
    {"four_digit_year", "\n59000 2020-05-31 12:34:56 UTC\n", std::nullopt},
    {"an_http_greeting", "HTTP/1.1 400 Bad Request\r\n\r\n", std::nullopt},
};

class NistAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NistAnswer, GivesTheTimeAndItsText) {
    const auto& c = GetParam();
    const auto t = ParseNistAnswer(c.answer);
    EXPECT_EQ(t, c.time);
    // Rows without a time have no text to compare, and an empty optional must not be dereferenced.
    if (t && c.time) { EXPECT_EQ(TimestampText(*t), c.timestamp); }
}
INSTANTIATE_TEST_SUITE_P(Table, NistAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

struct HostCase {
    const char* name;
    const char* text;
    std::optional<DaytimeHost> host;
};
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

// Without a port, 13 is used; a given one must be plain digits from 1 to 65535. Text with several
// colons is taken whole as an IPv6 address, so a port after such an address needs brackets, and
// host:13:13 is refused because it is no address. The UTF-8 name is split into two literals
// because a hex escape takes in every hex digit that follows, and the c of "cher" is one.
const HostCase kHosts[] = {
    {"name_takes_port_13", "time.example.org", DaytimeHost{"time.example.org", 13}},
    {"address_and_port", "127.0.0.1:1313", DaytimeHost{"127.0.0.1", 1313}},
    {"bracketed_ipv6_and_port", "[::1]:2013", DaytimeHost{"::1", 2013}},
    {"bracketed_ipv6", "[::1]", DaytimeHost{"::1", 13}},
    {"bare_ipv6", "fd00::5", DaytimeHost{"fd00::5", 13}},
    {"highest_port", "h:65535", DaytimeHost{"h", 65535}},
    {"empty", "", std::nullopt},
    {"port_0", "h:0", std::nullopt},
    {"port_too_high", "h:65536", std::nullopt},
    {"port_with_sign", "h:+13", std::nullopt},
    {"port_not_a_number", "h:daytime", std::nullopt},
    {"colon_without_port", "h:", std::nullopt},
    {"no_host", ":13", std::nullopt},
    {"blank_inside", "time server", std::nullopt},
    {"path", "time.example.org/13", std::nullopt},
    {"bracket_without_close", "[::1:13", std::nullopt},
    {"brackets_around_a_name", "[localhost]:13", std::nullopt},
    {"junk_after_brackets", "[::1]x13", std::nullopt},
    {"a_second_port", "host:13:13", std::nullopt},
    {"colons_that_make_no_address", "a:b:c", std::nullopt},
    {"brackets_around_no_address", "[host:13]:13", std::nullopt},
    {"bare_ipv6_with_a_zone", "fe80::1%eth0", DaytimeHost{"fe80::1%eth0", 13}},
    {"not_utf8", "time\xff.example", std::nullopt},
    {"a_utf8_name",
     "zeit.b\xc3\xbc"
     "cher.example",
     DaytimeHost{"zeit.b\xc3\xbc"
                 "cher.example",
                 13}},
};

class DaytimeHostParse : public ::testing::TestWithParam<HostCase> {};

TEST_P(DaytimeHostParse, ReadsHostAndPort) {
    const auto& c = GetParam();
    EXPECT_EQ(ParseDaytimeHost(c.text), c.host);
    // The written form must keep the brackets: ::1 with port 2013 written as ::1:2013 would read
    // back as a different address on port 13.
    if (c.host) { EXPECT_EQ(ParseDaytimeHost(DaytimeHostText(*c.host)), c.host); }
}
INSTANTIATE_TEST_SUITE_P(Table, DaytimeHostParse, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DaytimeHostList, KeepsOrderAndLeavesOutWhatDoesNotParse) {
    std::vector<std::string> rejected;
    // Commas, blanks and tabs all separate entries. The empty piece between two commas is skipped
    // without being reported, while h:0 is an entry that fails and so lands in rejected.
    const auto list = ParseDaytimeHostList(" 127.0.0.1:1313, a.example:99 ,,h:0 [::1]\tb.example ", &rejected);
    const std::vector<DaytimeHost> expected = {{"127.0.0.1", 1313}, {"a.example", 99}, {"::1", 13}, {"b.example", 13}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(rejected, std::vector<std::string>{"h:0"});
    EXPECT_TRUE(ParseDaytimeHostList("  , ").empty());
}

}  // namespace
