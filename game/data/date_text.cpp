/*
 * Converts between whole UTC seconds and the fixed 19-character date text, using calendar
 * arithmetic from <chrono> alone. Formatting clamps the time first, then splits it into a day and
 * a time of day. Parsing checks the shape, then the digits, then the ranges, and builds a time
 * once all three have passed.
 */
#include "game/data/date_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using namespace std::chrono;

constexpr UtcTime kMaxDateTime = sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59};

// Reads `width` digits at `pos`; false on anything that is not a digit.
bool digits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool IsKnownTime(UtcTime t) { return year_month_day{UtcDay(t)}.year() >= year{2001}; }

// Floors instead of truncating toward zero, so times before 1970 land on their own day: one second
// before the epoch is 31 December 1969.
sys_days UtcDay(UtcTime t) { return floor<days>(t); }

std::string FormatDateText(UtcTime t) {
    t = std::clamp(t, kMinDateTime, kMaxDateTime);
    const sys_days day = UtcDay(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{t - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(ymd.month()), unsigned(ymd.day()),
                       int(ymd.year()), clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<UtcTime> ParseDateText(std::string_view text) {
    // "MM/dd/yyyy HH:mm:ss"
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The size test above has to come first, because digits() indexes the text without a bounds
    // check.
    int mo, d, y, h, mi, s;
    if (!digits(text, 0, 2, mo) || !digits(text, 3, 2, d) || !digits(text, 6, 4, y) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Year 0 needs its own test because ok() accepts it; ok() refuses 02/30, and 02/29 outside
    // leap years.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}
