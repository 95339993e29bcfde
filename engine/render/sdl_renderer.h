#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// Which renderer a window draws with. Auto keeps a hardware-accelerated one where the machine has
// it and takes SDL's own software renderer where the only OpenGL is a software rasterizer (Xvfb, a
// machine without a GPU): drawing through a rasterizer costs more memory and CPU than SDL's own
// software path. The other two force one (accelerated still falls back to software when the
// machine has none).
enum class WindowRenderer { Auto, Accelerated, Software };

// "auto", "accelerated" or "software"; false, with `out` untouched, for anything else.
bool parseWindowRenderer(std::string_view name, WindowRenderer& out);
// Whether an OpenGL renderer name (GL_RENDERER) is one of the software rasterizers: llvmpipe,
// softpipe, swrast, "Software Rasterizer".
bool isSoftwareRasterizer(std::string_view glRenderer);

// The SDL2 backend. Two forms:
//   - off-screen: a software renderer drawing into its own 720 x 1280 RGBA surface. Needs no display
//     and no SDL_Init, so headless runs and tests can take PNG screenshots.
//   - window: draws into a window the caller created and keeps alive longer than this renderer;
//     accelerated or software as WindowRenderer says. The logical size is 720 x 1280, so a
//     portrait window of any size scales (with bars where the aspect differs).
// Textures are SDL textures of this renderer; ids are never reused within one renderer.
class SdlRenderer final : public Renderer {
public:
    // Null (with a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> createOffscreen();
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                        WindowRenderer kind = WindowRenderer::Auto);
    ~SdlRenderer() override;

    TextureId createTexture(const Pixels& pixels) override;
    void destroyTexture(TextureId id) override;
    Vec2 textureSize(TextureId id) const override;

    void beginFrame(Color clear) override;
    void drawTexture(TextureId id, RectF src, RectF dst, Color tint) override;
    void fillRect(RectF dst, Color color) override;
    void pushClip(RectF clip) override;
    void popClip() override;
    void endFrame() override;

    // Off-screen: the surface as it stands after the last endFrame; refused inside a frame, where it
    // would show half a frame. Window: the frame kept by keepFrames(true), else refused, because the
    // back buffer is undefined once presented.
    bool screenshot(const std::filesystem::path& file) override;
    long long framesDrawn() const override { return frames_; }

    // Window form: copy every finished frame before presenting it, so that screenshot() has one.
    // Costs a read-back per frame; the program turns it on only when a screenshot was asked for.
    void keepFrames(bool on) { keepFrames_ = on; }
    bool offscreen() const { return surface_ != nullptr; }
    // Drawing with SDL's software renderer (off-screen, or a window that got it).
    bool software() const { return software_; }

    // The last finished frame, for tests. Empty when none is available (see screenshot()).
    Pixels lastFrame() const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderer() = default;
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off-screen form only, owned
    struct Entry {
        SDL_Texture* texture;
        Vec2 size;
    };
    std::unordered_map<TextureId, Entry> textures_;
    TextureId nextId_ = 1;
    std::vector<RectF> clips_;  // already intersected: back() is the effective clip
    bool clipEmpty_ = false;
    bool inFrame_ = false;
    bool keepFrames_ = false;
    bool software_ = false;
    Pixels kept_;
    long long frames_ = 0;
};

}  // namespace eng
