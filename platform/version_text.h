#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

// A version as the store names it: 1 to 4 whole numbers of at most 9 digits each, joined by dots
// ("1", "1.2", "1.10.3"). Anything else (blanks, signs, empty parts, letters) is not a version.
// The back office refuses to store one and the game counts reading one as a failed read.
std::optional<std::vector<std::uint32_t>> ParseVersion(std::string_view text);

// Compares part by part as numbers, a missing part counting as 0: 1.10 is newer than 1.9, 1.1 newer
// than 1.0.9, and 1.2 equals 1.2.0. Negative, zero or positive as `a` is older, equal or newer.
int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

}  // namespace plat
