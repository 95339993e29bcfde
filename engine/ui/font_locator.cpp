/*
 * Finds a font file by trying the cheap places first. findFontFile runs searchDir over the given
 * folders in order and returns at the first hit; fc-match is asked once all of them have failed.
 * An empty path from either helper means the file is not there. File system errors go into error
 * codes, so a missing or unreadable folder just leads on to the next one.
 */
#include "engine/ui/font_locator.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {
namespace {

std::filesystem::path searchDir(const std::filesystem::path& dir, std::string_view fileName) {
    std::error_code ec;
    if (auto direct = dir / fileName; std::filesystem::is_regular_file(direct, ec)) return direct;
    if (!std::filesystem::is_directory(dir, ec)) return {};
    std::filesystem::recursive_directory_iterator it(dir, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    // A failed step is reported in ec and ends the walk, where a plain ++ would throw.
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    return {};
}

// "NanumGothic.ttf" is asked for as "NanumGothic"; a name without a dot is asked for whole.
std::filesystem::path askFcMatch(std::string_view fileName) {
    std::string family(fileName.substr(0, fileName.rfind('.')));
    // The family comes from our own constant, never from input, so it is safe inside the command.
    const std::string cmd = fmt::format("fc-match -f '%{{file}}' '{}' 2>/dev/null", family);
    // The deleter runs pclose on every way out. With fc-match not installed the pipe still opens
    // but yields no text, and the name test below fails.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), int(buf.size()), pipe.get())) out += buf.data();
    std::filesystem::path file(out);
    std::error_code ec;
    if (file.filename() == fileName && std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

}  // namespace

std::vector<std::filesystem::path> standardFontDirs() {
    std::vector<std::filesystem::path> dirs{"/usr/share/fonts/truetype/nanum", "/usr/share/fonts/truetype",
                                            "/usr/share/fonts", "/usr/local/share/fonts"};
    // An empty HOME would turn these into paths relative to the root folder.
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return dirs;
}

FontLookup findFontFile(std::string_view fileName, const std::vector<std::filesystem::path>& dirs, bool askFontconfig) {
    for (const auto& dir : dirs)
        if (auto f = searchDir(dir, fileName); !f.empty()) return {f, {}};
    if (askFontconfig)
        if (auto f = askFcMatch(fileName); !f.empty()) return {f, {}};
    return {{},
            fmt::format("font {} not found in the font folders{}: install the Debian package {}", fileName,
                        askFontconfig ? " nor by fc-match" : "", kUiFontPackage)};
}

}  // namespace eng
