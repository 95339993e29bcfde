/*
 * Looks a picture or table up by trying its path under each root in turn, so a file in an earlier
 * root hides one of the same name in a later root.
 */
#include "engine/assets/asset_paths.h"

#include <cstdlib>
#include <string>

#ifndef VELLUM_SOURCE_DIR
#define VELLUM_SOURCE_DIR "."
#endif
#ifndef VELLUM_BINARY_DIR
#define VELLUM_BINARY_DIR "."
#endif

namespace eng {

std::vector<std::filesystem::path> assetRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* d = std::getenv("VELLUMCAIRN_ASSET_DIR"); d && *d) roots.emplace_back(d);
    roots.emplace_back(std::filesystem::path(VELLUM_BINARY_DIR) / "assets");
    roots.emplace_back(std::filesystem::path(VELLUM_SOURCE_DIR) / "assets");
    return roots;
}

std::optional<std::filesystem::path> findAssetFile(std::string_view resourcePath, std::string_view extension) {
    const std::filesystem::path rel(std::string(resourcePath) + std::string(extension));
    // The emptiness test is on resourcePath because rel already carries the extension: an empty
    // path with ".png" would give the non-empty ".png".
    if (resourcePath.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const auto& root : assetRoots()) {
        // With ec, a missing root does not throw; the search just moves on.
        std::error_code ec;
        auto file = root / rel;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

}  // namespace eng
