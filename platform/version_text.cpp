/*
 * Turns dotted version text into a list of numbers and orders two such lists. Parsing is one pass
 * that stores a part at each dot and the last part after the loop.
 */
#include "platform/version_text.h"

namespace plat {

namespace {
constexpr std::size_t kMaxParts = 4;
constexpr std::size_t kMaxDigits = 9;  // fits in 32 bits, so a part never wraps
}  // namespace

std::optional<std::vector<std::uint32_t>> ParseVersion(std::string_view text) {
    std::vector<std::uint32_t> parts;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '.') {
            // With three parts stored, a dot after the fourth gives 3 + 1 >= 4 and is refused, so
            // the final push makes at most four.
            if (digits == 0 || parts.size() + 1 >= kMaxParts) return std::nullopt;
            parts.push_back(value);
            value = 0, digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > kMaxDigits) return std::nullopt;
            value = value * 10 + std::uint32_t(c - '0');
        } else {
            return std::nullopt;
        }
    }
    // Refuses empty text and a trailing dot, as in "1.".
    if (digits == 0) return std::nullopt;
    parts.push_back(value);
    return parts;
}

int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace plat
