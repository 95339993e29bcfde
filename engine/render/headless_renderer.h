#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

// The renderer of tests, benchmarks and plain headless runs: keeps texture sizes, counts frames and
// draw calls, and draws nothing. Screenshots are refused (there are no pixels to write).
class HeadlessRenderer final : public Renderer {
public:
    TextureId createTexture(const Pixels& pixels) override;
    void destroyTexture(TextureId id) override;
    Vec2 textureSize(TextureId id) const override;

    void beginFrame(Color clear) override;
    void drawTexture(TextureId id, RectF src, RectF dst, Color tint) override;
    void fillRect(RectF dst, Color color) override;
    void pushClip(RectF clip) override;
    void popClip() override;
    void endFrame() override;

    bool screenshot(const std::filesystem::path& file) override;
    long long framesDrawn() const override { return frames_; }
    bool keepsPixels() const override { return false; }

    // Calls that would have drawn something in the last begun frame (texture 0 does not count).
    long long drawCallsThisFrame() const { return drawCalls_; }
    std::size_t liveTextures() const { return live_; }

private:
    bool alive(TextureId id) const { return id < alive_.size() && alive_[id]; }

    // By id, for every id ever given (ids are never given twice, 0 is none): a draw call asks for its
    // texture, and a frame has hundreds of them.
    std::vector<Vec2> sizes_{Vec2{}};
    std::vector<char> alive_{0};
    std::size_t live_ = 0;
    TextureId nextId_ = 1;
    long long frames_ = 0;
    long long drawCalls_ = 0;
    int clipDepth_ = 0;
};

}  // namespace eng
