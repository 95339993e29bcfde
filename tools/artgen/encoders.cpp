/*
 * Turns a pixel grid into PNG bytes and float samples into WAV bytes, both built whole in memory,
 * and puts such bytes on disk. PNG numbers are stored high byte first and WAV numbers low byte
 * first, so each format has its own helper. Only the compression comes from zlib, along with the
 * checksum of each PNG chunk.
 */
#include "tools/artgen/encoders.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace artgen {
namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // The length counts the data alone, while the checksum covers type and data, so its start is
    // marked after the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(const Canvas& image) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    const auto& px = image.pixels();
    for (int y = 0; y < h; ++y) {
        bool sameAsAbove = y > 0 && std::equal(px.begin() + size_t(y) * w, px.begin() + size_t(y + 1) * w,
                                               px.begin() + size_t(y - 1) * w);
        // Each row starts with its filter number: 2 is Up, 0 is none. The first row has nothing
        // above it and is stored plain.
        raw.push_back(sameAsAbove ? 2 : 0);
        for (int x = 0; x < w; ++x) {
            Rgba c = px[size_t(y) * w + x];
            if (sameAsAbove) {
                raw.insert(raw.end(), {0, 0, 0, 0});
            } else {
                raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
            }
        }
    }
    // compress2 needs room for the worst case and then sets packedSize to the bytes really used,
    // hence the resize below.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
        throw std::runtime_error("deflate failed");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size field leaves out itself and the four bytes before it: 1000 samples give 2000 data
    // bytes, 2036 here and a file of 2044.
    putLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, uint32_t(sampleRate), 4);
    // Bytes per second, two for each sample: 22050 Hz gives 44100.
    putLe(out, uint32_t(sampleRate) * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // Going through int16_t and uint16_t keeps the two's complement bits of negative samples:
        // -1 becomes -32767, stored as 01 80.
        putLe(out, uint32_t(uint16_t(int16_t(std::lround(c * 32767.0f)))), 2);
    }
    return out;
}

bool writeFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // Comparing sizes first saves reading a file that must differ. A missing file sets ec and goes
    // on to the write.
    if (std::filesystem::file_size(path, ec) == bytes.size() && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    // The error code is not looked at, because a missing folder makes the open below fail and the
    // function return false.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace artgen
