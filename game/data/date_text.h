#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Times the game keeps, compares and writes as text: whole seconds of UTC.
using UtcTime = std::chrono::sys_seconds;

// 1 January of the year 1, 00:00:00: the time before anything is known.
inline constexpr UtcTime kMinDateTime = std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};

// A network time counts as known from the year 2001 on: the minimum value, and every answer that
// parses to the year 2000 or earlier, mean "not yet known". Every reader applies this one rule.
bool IsKnownTime(UtcTime t);

// The one date text of the game, written and read everywhere a date is stored or sent:
// "MM/dd/yyyy HH:mm:ss" (two-digit month and day, four-digit year, 24-hour clock), always UTC,
// never through the C locale. Years outside 1..9999 are clamped to that range.
std::string FormatDateText(UtcTime t);

// Reads back exactly the form above: 19 characters, every field present, in range and of its full
// width (no blanks, signs or extra text), the day valid for its month. Anything else is nothing.
std::optional<UtcTime> ParseDateText(std::string_view text);

// The UTC calendar day of `t` (the time of day dropped).
std::chrono::sys_days UtcDay(UtcTime t);
