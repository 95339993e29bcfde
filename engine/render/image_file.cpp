/*
 * Moves pictures between disk and the tightly packed RGBA bytes of Pixels, with an SDL surface in
 * between. Loading copies the pixels out of the surface and frees it; saving wraps the caller's
 * bytes without a copy.
 */
#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng {

std::optional<Pixels> loadImageFile(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // Pictures come in palette, RGB and RGBA forms; converting once here gives one layout to handle.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so this one is freed before the check and both
    // outcomes release it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Pixels out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = std::size_t(out.width) * 4;
    // SDL may pad rows up to pitch, so they are copied one by one: at width 3 a row is 12 bytes,
    // and row 2 lands at offset 24.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * row], src + std::size_t(y) * std::size_t(rgba->pitch), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool savePng(const Pixels& pixels, const std::filesystem::path& file) {
    // The sign tests come first because a negative size would wrap in the casts. A 2 x 2 picture
    // needs 16 bytes; surplus bytes are ignored.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < std::size_t(pixels.width) * std::size_t(pixels.height) * 4) {
        log::error("render", "cannot write '{}': no pixels", file.string());
        return false;
    }
    // SDL only reads through the pointer; the surface does not outlive this call.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                        pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error("render", "cannot write '{}': {}", file.string(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) log::error("render", "cannot write '{}': {}", file.string(), IMG_GetError());
    // Frees the surface alone; the pixels still belong to the caller.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
