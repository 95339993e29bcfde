#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// RGBA PNG, 8 bits per channel. Rows that repeat the row above (every row of a scaled-up pixel grid
// but one in each block) use the "Up" filter, which turns them into zeros that deflate to almost nothing.
std::vector<uint8_t> encodePng(const Canvas& image);

// Mono 16-bit PCM WAV. Samples outside [-1, 1] are clipped, not wrapped.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

// Writes only when the bytes differ, so that an unchanged picture keeps its time stamp.
bool writeFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen
