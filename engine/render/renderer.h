#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// The logical screen every view is laid out in: portrait, scaled to the window.
inline constexpr int kLogicalWidth = 720;
inline constexpr int kLogicalHeight = 1280;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;  // logical pixels, y grows downwards
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

using TextureId = std::uint32_t;  // 0 is "no texture"

// RGBA pixels, 8 bits per channel, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws textured and solid rectangles in logical pixels. Backends: SDL2 (window, or an off-screen
// software surface for screenshots) and a headless one that draws nothing. Textures stay valid
// until destroyed or the renderer goes away.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureId createTexture(const Pixels& pixels) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    virtual Vec2 textureSize(TextureId id) const = 0;

    virtual void beginFrame(Color clear) = 0;
    // `src` in texture pixels (w or h of 0: the whole texture); `tint` multiplies, alpha included.
    // Negative dst sizes mirror. Drawing with texture 0 is a no-op.
    virtual void drawTexture(TextureId id, RectF src, RectF dst, Color tint) = 0;
    virtual void fillRect(RectF dst, Color color) = 0;
    // Restricts drawing to `clip` until popClip (scroll views). Clips nest by intersection.
    virtual void pushClip(RectF clip) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;

    // Writes the last finished frame as PNG. False (with a log line) when this backend keeps no pixels.
    virtual bool screenshot(const std::filesystem::path& file) = 0;

    virtual long long framesDrawn() const = 0;

    // False for a backend that only keeps texture sizes: whoever makes a texture for it may leave
    // the pixels out (text is then laid out but not drawn), as long as the size is the real one.
    virtual bool keepsPixels() const { return true; }
};

}  // namespace eng
