#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace eng {

class App;

// Pictures by resource path ("Item/2000000" is <asset root>/Item/2000000.png, see findAssetFile).
// Textures belong to the renderer of the app's RenderService and are cached by path for the whole
// run, across scene loads. When the renderer is replaced they are re-made on next use from the files.
// A missing or unreadable picture is a content error: one warning naming the path, then a placeholder
// texture (magenta and black checks) that is plainly visible on screen.
class Assets {
public:
    explicit Assets(App& app);
    ~Assets();

    // Never 0: the placeholder stands in for what cannot be loaded.
    TextureId texture(std::string_view path);
    // The picture's size in pixels (the placeholder's for a missing one).
    Vec2 textureSize(std::string_view path);
    bool isPlaceholder(TextureId id) const { return id != 0 && id == placeholder_; }

    bool exists(std::string_view path) const;
    // Pictures directly inside `folder` (not in its sub-folders), each name counted once across the
    // asset roots. 0 for a missing folder or one that leaves the roots.
    int countUnder(std::string_view folder) const;

    // Decoded RGBA for CPU-side use; the placeholder's pixels for a missing picture. Not cached: callers
    // that need it every frame keep their copy.
    Pixels pixels(std::string_view path);

    static Pixels placeholderPixels();

private:
    void syncRenderer();
    std::optional<Pixels> load(std::string_view path);

    App& app_;
    int generation_ = -1;
    std::map<std::string, TextureId, std::less<>> textures_;
    TextureId placeholder_ = 0;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace eng
