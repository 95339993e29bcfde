#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Where shipped files are looked up, in order: the generated assets of the build folder, then the
// assets/ folder of the source tree (tables, terms). Both are fixed at build time; VELLUMCAIRN_ASSET_DIR,
// when set, is searched first (a packaged game points it at its own copy).
std::vector<std::filesystem::path> assetRoots();

// The file for a resource path such as "Item/2000000" with the given extension (".png"), or nothing.
// Resource paths never leave the asset roots: ".." segments and absolute paths find nothing.
std::optional<std::filesystem::path> findAssetFile(std::string_view resourcePath, std::string_view extension);

}  // namespace eng
