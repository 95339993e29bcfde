/*
 * Draws eng::Renderer's logical-pixel rectangles through SDL2, into a memory surface or a caller's
 * window. A factory picks the SDL renderer and hands out a usable object or null, so the other
 * methods can rely on renderer_. Textures live in a map from id to SDL texture and size, and
 * drawing looks them up there. Between beginFrame and endFrame, pushClip and popClip maintain a
 * stack whose top limits fills and copies alike. endFrame then presents the result, and lastFrame
 * and screenshot read finished pixels from the surface or from the copy made just before
 * presenting.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image_file.h"

namespace eng {
namespace {

// Rounds to the nearest step instead of truncating: 0.5 gives 127.5 and so 128. Both ends are
// clamped first, so the value always fits a Uint8.
Uint8 channel(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

// SDL wants positive sizes; a negative size mirrors around the rectangle's own edge.
SDL_FRect normalised(RectF r, SDL_RendererFlip& flip) {
    // `flip` is only added to, so the caller must start it at SDL_FLIP_NONE. With x 100 and w -40
    // the result covers 60 to 100: x 60, w 40, flipped horizontally.
    SDL_FRect out{r.x, r.y, r.w, r.h};
    if (out.w < 0) {
        out.x += out.w;
        out.w = -out.w;
        flip = SDL_RendererFlip(flip | SDL_FLIP_HORIZONTAL);
    }
    if (out.h < 0) {
        out.y += out.h;
        out.h = -out.h;
        flip = SDL_RendererFlip(flip | SDL_FLIP_VERTICAL);
    }
    return out;
}

// Expects sizes that are not negative. Rectangles that do not meet give size 0, never a negative
// one: spans 0 to 100 and 150 to 200 give x0 150, x1 100 and width 0. Such an empty result stays
// empty through further intersections.
RectF intersect(RectF a, RectF b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// On a Linux desktop, OpenGL in hardware needs a GPU device node; without one Mesa can only offer its
// software rasterizer, and finding that out by making a context would load it (some 75 MB).
bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::strcmp(forced, "0") != 0)
        return true;
    // With an error code, a missing /dev/dri gives an empty iteration instead of an exception, and
    // the search goes on below.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return false;
    }
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    return true;
#else
    // Elsewhere Auto tries the accelerated renderer first, and createForWindow judges it by its
    // GL_RENDERER name.
    return false;
#endif
}

// The GL_RENDERER of an OpenGL-based SDL renderer, whose context is current once it is made; empty
// for any other kind.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters also accepts SDL's "opengles" and "opengles2" drivers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    // Copied because the driver's string belongs to the context, which goes away with the
    // renderer.
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

// The match is exact, case included: "Auto" is refused.
bool parseWindowRenderer(std::string_view name, WindowRenderer& out) {
    if (name == "auto") out = WindowRenderer::Auto;
    else if (name == "accelerated") out = WindowRenderer::Accelerated;
    else if (name == "software") out = WindowRenderer::Software;
    else return false;
    return true;
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Searched as substrings, since drivers add details around the name. An empty name matches
    // none, so a renderer that is not OpenGL-based counts as no rasterizer.
    for (const char* known : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(known) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen() {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) {
        log::error("render", "no off-screen surface: {}", SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into surface_, which must therefore outlive it. On the failure
    // paths the unique_ptr's destructor releases whatever was already made.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    r->software_ = true;
    if (!r->renderer_) {
        log::error("render", "no software renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync, WindowRenderer kind) {
    assert(window && "createForWindow needs a window: create it with SDL_CreateWindow first");
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (kind == WindowRenderer::Auto && noGpuDevice()) {
        log::info("render", "no GPU device: drawing with SDL's software renderer");
        kind = WindowRenderer::Software;
    }
    if (kind != WindowRenderer::Software) {
        const Uint32 vs = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vs);
        if (!r->renderer_) {
            log::info("render", "no accelerated renderer ({}), drawing in software", SDL_GetError());
        } else if (const std::string gl = glRendererOf(r->renderer_);
                   kind == WindowRenderer::Auto && isSoftwareRasterizer(gl)) {
            log::info("render", "OpenGL here is the software rasterizer '{}': drawing with SDL's software renderer",
                      gl);
            // Must go before the software renderer is made, as SDL allows one renderer per window.
            // Only Auto gets here: a forced Accelerated keeps even a rasterizer.
            SDL_DestroyRenderer(r->renderer_);
            r->renderer_ = nullptr;
        }
    }
    // Reached without a renderer in three cases: software was asked for or chosen above,
    // accelerated creation failed, or its result was just dropped.
    if (!r->renderer_) {
        // Else SDL would put the window's own surface on screen through OpenGL, which on such a
        // machine is the very rasterizer this path avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        r->software_ = r->renderer_ != nullptr;
    }
    if (!r->renderer_) {
        log::error("render", "no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    // From here SDL scales the coordinates: a 1080 x 1920 window draws at 1.5. The off-screen form
    // needs no such call, its surface being exactly the logical size.
    SDL_RenderSetLogicalSize(r->renderer_, kLogicalWidth, kLogicalHeight);
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    // The order matters: destroying a renderer also frees its textures, so they go first, and the
    // surface goes last because the renderer draws into it.
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

TextureId SdlRenderer::createTexture(const Pixels& pixels) {
    // Widened to size_t before multiplying, so large sizes do not overflow int. A 64 x 64 texture
    // needs 16384 bytes; surplus bytes are accepted and ignored.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < std::size_t(pixels.width) * std::size_t(pixels.height) * 4) {
        log::warn("render", "texture of {} x {} with {} bytes refused", pixels.width, pixels.height,
                  pixels.rgba.size());
        return 0;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!t) {
        log::warn("render", "texture of {} x {} not created: {}", pixels.width, pixels.height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // An id is used up only on success. Counting starts at 1, which leaves 0 for "no texture".
    const TextureId id = nextId_++;
    textures_[id] = Entry{t, Vec2{float(pixels.width), float(pixels.height)}};
    return id;
}

void SdlRenderer::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    // Unknown ids are ignored, so destroying 0 or the same id twice does nothing.
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

Vec2 SdlRenderer::textureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Vec2{} : it->second.size;
}

void SdlRenderer::beginFrame(Color clear) {
    inFrame_ = true;
    // The stack, the flag and SDL's own clip are reset together, so no clip from an earlier frame
    // carries over.
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTexture(TextureId id, RectF src, RectF dst, Color tint) {
    if (id == 0 || clipEmpty_) return;
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_Texture* t = it->second.texture;
    // Tint is state of the SDL texture and outlasts the draw, so it is set every time, even for
    // plain white.
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    const SDL_FRect d = normalised(dst, flip);
    if (src.w == 0 || src.h == 0) {
        SDL_RenderCopyExF(renderer_, t, nullptr, &d, 0.0, nullptr, flip);
    } else {
        // SDL takes the source in whole texture pixels, so fractions are rounded: x 10.6 reads
        // from 11.
        const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
                         int(std::lround(src.h))};
        SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, flip);
    }
}

void SdlRenderer::fillRect(RectF dst, Color color) {
    if (clipEmpty_) return;
    SDL_RendererFlip ignored = SDL_FLIP_NONE;
    const SDL_FRect d = normalised(dst, ignored);
    const Uint8 a = channel(color.a);
    // Tested after conversion, so an alpha too faint for one step is skipped too: 0.001 becomes 0.
    if (a == 0) return;
    // An opaque fill looks the same unblended, and the software renderer fills it many times faster.
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), a);
    SDL_RenderFillRectF(renderer_, &d);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::pushClip(RectF clip) {
    SDL_RendererFlip ignored = SDL_FLIP_NONE;
    const SDL_FRect n = normalised(clip, ignored);
    RectF r{n.x, n.y, n.w, n.h};
    // Each entry holds the full intersection, so popping needs no recomputation. Inside a clip of
    // 0, 0, 720 x 1280, pushing y 600 with h 900 stores a height of 680.
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip();
}

void SdlRenderer::popClip() {
    assert(!clips_.empty() && "popClip without pushClip: pair every pushClip in the same draw call");
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the clip covers at least partly, so adjacent scroll views do not leave gaps.
    const RectF c = clips_.back();
    // For x 10.4 and w 20.2 the right edge is 30.6, so the clip runs from 10 to 31, 21 pixels
    // wide.
    const int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    const int x1 = int(std::ceil(c.x + c.w)), y1 = int(std::ceil(c.y + c.h));
    // SDL reads an empty rectangle as "no clipping" in some versions: skip the drawing ourselves.
    clipEmpty_ = c.w <= 0 || c.h <= 0 || x1 <= x0 || y1 <= y0;
    // SDL still has the previous clip here; drawTexture and fillRect check clipEmpty_ and draw
    // nothing until a later clip change or beginFrame clears it.
    if (clipEmpty_) return;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    assert(clips_.empty() && "a layer left a clip pushed: pair every pushClip with popClip");
    clips_.clear();
    if (!surface_ && keepFrames_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Asking for the whole output in output pixels: SDL writes the letterboxed viewport at its own
        // offset inside this buffer and never beyond it, whatever the scale. The bars stay black.
        kept_.width = w;
        kept_.height = h;
        kept_.rgba.assign(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)) * 4, 0);
        // Every fourth byte is alpha: the buffer starts as opaque black, not transparent.
        for (std::size_t i = 3; i < kept_.rgba.size(); i += 4) kept_.rgba[i] = 255;
        const SDL_Rect whole{0, 0, w, h};
        SDL_RenderSetClipRect(renderer_, nullptr);
        // On failure the copy is emptied, so screenshot refuses instead of writing a blank or
        // stale picture.
        if (w <= 0 || h <= 0 ||
            SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, kept_.rgba.data(), w * 4) != 0)
            kept_ = {};
    }
    // SDL may queue draw commands until now, so in the off-screen form too the surface is complete
    // only after this call.
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    ++frames_;
}

Pixels SdlRenderer::lastFrame() const {
    // kept_ changes only in endFrame, so a window's copy can be read even inside the next frame.
    // The live surface cannot, hence the test below.
    if (!surface_) return kept_;
    if (inFrame_ || frames_ == 0) return {};
    Pixels out;
    out.width = surface_->w;
    out.height = surface_->h;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
    // Copied row by row because the surface's pitch may be larger than the packed row that Pixels
    // expects.
    const std::size_t row = std::size_t(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * row], src + std::size_t(y) * std::size_t(surface_->pitch), row);
    return out;
}

bool SdlRenderer::screenshot(const std::filesystem::path& file) {
    if (surface_ && inFrame_) {
        log::warn("render", "no screenshot '{}' inside a frame: take it between frames", file.string());
        return false;
    }
    const Pixels frame = lastFrame();
    // Width 0 is how lastFrame reports that it has no frame.
    if (frame.width == 0) {
        log::warn("render", "no screenshot '{}': no finished frame kept (window renderers need keepFrames)",
                  file.string());
        return false;
    }
    return savePng(frame, file);
}

}  // namespace eng
