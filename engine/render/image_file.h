#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/renderer.h"

namespace eng {

// Picture files through SDL_image, kept here so that only render files see SDL. Both work without
// a display (SDL_VIDEODRIVER=dummy) and without SDL_Init.

// Decodes any format SDL_image knows (PNG for our art) into RGBA. On failure: nothing, and
// `error` (when given) says why.
std::optional<Pixels> loadImageFile(const std::filesystem::path& file, std::string* error = nullptr);

// Writes RGBA pixels as PNG. False with a log line when the file cannot be written.
bool savePng(const Pixels& pixels, const std::filesystem::path& file);

}  // namespace eng
