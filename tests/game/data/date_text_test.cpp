/*
 * These tests hold a date text format to one exact shape, month/day/year and a 24-hour clock, in
 * both directions. One table pairs moments with their text and runs each pair through the writer
 * and the reader. A second table feeds the reader near misses that it must refuse. Two plain tests
 * cover the earliest time that counts as known and the cut from a moment to its day.
 */
#include "game/data/date_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::chrono;

// Omitted time fields are zero, so at(2024, 1, 1) is midnight at the start of that day.
UtcTime at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

struct TextCase {
    const char* name;
    UtcTime time;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kTexts[] = {
    {"afternoon_is_24_hour", at(2020, 5, 31, 21, 34, 56), "05/31/2020 21:34:56"},
    {"midnight_is_00", at(2024, 1, 1), "01/01/2024 00:00:00"},
    {"last_second_of_a_leap_year", at(2024, 12, 31, 23, 59, 59), "12/31/2024 23:59:59"},
    {"leap_day", at(2024, 2, 29, 12), "02/29/2024 12:00:00"},
    {"the_minimum_has_four_year_digits", kMinDateTime, "01/01/0001 00:00:00"},
};

class DateTextForm : public ::testing::TestWithParam<TextCase> {};

// Both directions are checked against the literal text, so an error made alike in writing and
// reading cannot cancel itself out.
TEST_P(DateTextForm, WritesAndReadsBackTheSameMoment) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatDateText(c.time), c.text);
    EXPECT_EQ(ParseDateText(c.text), c.time);
}
INSTANTIATE_TEST_SUITE_P(Table, DateTextForm, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadText {
    const char* name;
    const char* text;
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

// Entries fail either by shape, such as a missing leading zero or a trailing Z, or by value:
// 02/29/2023 has the right shape, but 2023 is no leap year.
const BadText kBadTexts[] = {
    {"empty", ""},
    {"one_digit_month", "5/31/2020 21:34:56"},
    {"two_digit_year", "05/31/20 21:34:56"},
    {"day_first", "31/05/2020 21:34:56"},
    {"twelve_hour_clock", "05/31/2020 9:34:56 PM"},
    {"hour_24", "05/31/2020 24:00:00"},
    {"minute_60", "05/31/2020 21:60:00"},
    {"second_60", "05/31/2020 21:34:60"},
    {"month_13", "13/01/2020 00:00:00"},
    {"month_0", "00/01/2020 00:00:00"},
    {"day_0", "05/00/2020 00:00:00"},
    {"no_february_30", "02/30/2020 00:00:00"},
    {"no_leap_day_in_2023", "02/29/2023 00:00:00"},
    {"year_0", "01/01/0000 00:00:00"},
    {"iso_form", "2020-05-31 21:34:56"},
    {"trailing_text", "05/31/2020 21:34:56Z"},
    {"leading_blank", " 05/31/2020 21:34:56"},
    {"sign_in_a_field", "05/+1/2020 21:34:56"},
    {"t_between", "05/31/2020T21:34:56"},
};

class DateTextRefused : public ::testing::TestWithParam<BadText> {};

TEST_P(DateTextRefused, IsNoDate) { EXPECT_FALSE(ParseDateText(GetParam().text)); }
INSTANTIATE_TEST_SUITE_P(Table, DateTextRefused, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// The boundary is exact to the second: 2000-12-31 23:59:59 is still unknown, one second later is
// known.
TEST(KnownTime, StartsWithTheYear2001) {
    EXPECT_FALSE(IsKnownTime(kMinDateTime));
    EXPECT_FALSE(IsKnownTime(at(2000, 12, 31, 23, 59, 59)));
    EXPECT_TRUE(IsKnownTime(at(2001, 1, 1)));
}

// The last second of 9 March stays on 9 March and midnight of the 10th is already the 10th, so the
// day is cut off, never rounded.
TEST(UtcDayOf, DropsTheTimeOfDay) {
    EXPECT_EQ(UtcDay(at(2024, 3, 9, 23, 59, 59)), sys_days{year{2024} / 3 / 9});
    EXPECT_EQ(UtcDay(at(2024, 3, 10)), sys_days{year{2024} / 3 / 10});
}

}  // namespace
