#include "engine/assets/assets.h"

#include <system_error>

#include "engine/assets/asset_paths.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/render/image_file.h"
#include "engine/render/render_service.h"

namespace eng {
namespace {
constexpr int kPlaceholderSize = 32;
constexpr int kPlaceholderCheck = 8;

// Same rule as findAssetFile: a folder never leads out of the asset roots.
bool safeFolder(const std::filesystem::path& rel) {
    if (rel.empty() || rel.is_absolute()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return true;
}
}  // namespace

Assets::Assets(App& app) : app_(app) {}

Assets::~Assets() = default;

Pixels Assets::placeholderPixels() {
    Pixels p;
    p.width = p.height = kPlaceholderSize;
    p.rgba.resize(std::size_t(kPlaceholderSize) * kPlaceholderSize * 4);
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Checks alternate with the parity of column plus row: (0,0) gives 0, magenta; (8,0)
            // gives 1, black; (8,8) gives 2, magenta again.
            const bool magenta = ((x / kPlaceholderCheck) + (y / kPlaceholderCheck)) % 2 == 0;
            std::uint8_t* px = &p.rgba[(std::size_t(y) * kPlaceholderSize + std::size_t(x)) * 4];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    return p;
}

// Must run before textures_ or placeholder_ is read, since ids from an earlier generation mean
// nothing to the current renderer.
void Assets::syncRenderer() {
    auto& rs = app_.service<RenderService>();
    if (rs.generation() == generation_) return;
    // The old renderer took its textures with it: forget the ids, the files are still there.
    textures_.clear();
    placeholder_ = 0;
    generation_ = rs.generation();
}

std::optional<Pixels> Assets::load(std::string_view path) {
    auto file = findAssetFile(path, ".png");
    std::string why = "no such file";
    if (file) {
        if (auto px = loadImageFile(*file, &why)) return px;
    }
    // emplace reports true only for a path not yet in the set. The set outlives a renderer change,
    // so reloading does not repeat the warning.
    if (reportedMissing_.emplace(path).second) log::warn("assets", "missing picture '{}' ({})", path, why);
    return std::nullopt;
}

TextureId Assets::texture(std::string_view path) {
    syncRenderer();
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    Renderer& r = app_.service<RenderService>().renderer();
    TextureId id = 0;
    if (auto px = load(path)) id = r.createTexture(*px);
    // Zero covers both a failed load and a failed createTexture. One placeholder is made per
    // renderer generation and shared by all failing paths.
    if (id == 0) {
        if (placeholder_ == 0) placeholder_ = r.createTexture(placeholderPixels());
        id = placeholder_;
    }
    // A missing picture is cached too: the disk is asked once, and the warning stays single.
    textures_.emplace(std::string(path), id);
    return id;
}

Vec2 Assets::textureSize(std::string_view path) {
    const TextureId id = texture(path);
    return app_.service<RenderService>().renderer().textureSize(id);
}

bool Assets::exists(std::string_view path) const { return findAssetFile(path, ".png").has_value(); }

int Assets::countUnder(std::string_view folder) const {
    const std::filesystem::path rel{std::string(folder)};
    if (!safeFolder(rel)) return 0;
    std::set<std::string> names;
    for (const auto& root : assetRoots()) {
        std::error_code ec;
        // A missing folder sets ec at construction, so the loop body never runs; increment(ec)
        // likewise ends the loop on an error instead of throwing.
        for (std::filesystem::directory_iterator it(root / rel, ec), end; !ec && it != end; it.increment(ec)) {
            const auto& p = it->path();
            if (p.extension() == ".png" && it->is_regular_file(ec)) names.insert(p.filename().string());
        }
    }
    return int(names.size());
}

Pixels Assets::pixels(std::string_view path) {
    if (auto px = load(path)) return std::move(*px);
    return placeholderPixels();
}

}  // namespace eng
