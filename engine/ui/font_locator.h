#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The interface font: one family for Latin and Hangul, shipped by Debian's fonts-nanum.
inline constexpr std::string_view kUiFontFile = "NanumGothic.ttf";
inline constexpr std::string_view kUiFontPackage = "fonts-nanum";

struct FontLookup {
    std::filesystem::path file;  // empty when not found
    std::string error;           // why not, naming the package to install
};

// The usual font folders of a Linux machine, most specific first.
std::vector<std::filesystem::path> standardFontDirs();

// Looks for `fileName` in `dirs` (each searched recursively), then, when `askFontconfig` is set,
// asks fc-match, whose answer counts only if it is that very file: fc-match always names some font,
// usually a Latin-only fallback that would show Hangul as boxes.
FontLookup findFontFile(std::string_view fileName, const std::vector<std::filesystem::path>& dirs, bool askFontconfig);

}  // namespace eng
