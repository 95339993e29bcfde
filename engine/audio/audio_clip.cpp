/*
 * Turns WAV bytes into immutable 16-bit clips that backends can share. loadWavFile checks the
 * size, reads the whole file and hands the bytes to decodeWav, which walks the RIFF chunks and
 * builds the clip through AudioClip::fromPcm. Content errors come back as a WavResult with a null
 * clip and a message. The only shared state is the atomic id counter, which gives each constructed
 * clip its own number.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextClipId{1};

// Assembles little-endian bytes whatever the host order: 44 AC 00 00 in hex gives 44100. Each byte
// is widened before its shift, so a high top byte cannot overflow a signed int.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

WavResult fail(std::string message) { return {nullptr, std::move(message)}; }
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      id_(nextClipId++) {
    assert(sampleRate >= 1 && channels >= 1 && channels <= 2 && "an audio clip needs a rate and 1 or 2 channels");
    // Still needed where NDEBUG removes the assert: the modulo below and length() divide by these
    // values, so neither may be zero.
    if (sampleRate_ < 1 || channels_ < 1 || channels_ > 2) {
        sampleRate_ = 44100;
        channels_ = 1;
    }
    // Keeps the sample count a multiple of the channel count: 5 stereo samples become 4, that is 2
    // frames.
    samples_.resize(samples_.size() - samples_.size() % std::size_t(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::fromPcm(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

WavResult decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12 || !tagIs(p, "RIFF") || !tagIs(p + 8, "WAVE")) return fail("not a RIFF/WAVE file");

    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = p + pos;
        const std::size_t declared = u32(chunk + 4);
        const std::size_t body = pos + 8;
        // Cannot wrap below zero, because the loop condition guarantees that the 8-byte chunk
        // header fits.
        const std::size_t available = n - body;
        if (tagIs(chunk, "fmt ")) {
            if (declared < 16 || declared > available) return fail("format chunk is cut short");
            const std::uint16_t tag = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = int(u32(chunk + 12));
            blockAlign = u16(chunk + 20);
            bits = u16(chunk + 22);
            bool pcm = tag == 1;
            // The size test comes first because the sub-format lies 24 bytes into the body; a
            // shorter extensible chunk stays non-PCM and is refused.
            if (tag == 0xFFFE && declared >= 40) pcm = u16(chunk + 8 + 24) == 1;  // extensible: sub-format
            if (!pcm) return fail(fmt::format("unsupported encoding {} (only plain PCM)", tag));
            if (channels < 1 || channels > 2) return fail(fmt::format("{} channels (only mono or stereo)", channels));
            if (bits != 8 && bits != 16) return fail(fmt::format("{}-bit samples (only 8 or 16)", bits));
            if (rate < 1 || rate > 384000) return fail(fmt::format("sample rate {} out of range", rate));
            // Also guarantees a non-zero divisor for the frame count, and that the sample loop
            // stays inside the data chunk. 16-bit stereo must give 2 * 16 / 8 = 4.
            if (blockAlign != channels * bits / 8) return fail("block size does not match the format");
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) return fail("data before the format chunk");
            const std::size_t size = std::min(declared, available);  // cut short: keep what is there
            const std::size_t frames = size / std::size_t(blockAlign);
            std::vector<std::int16_t> samples(frames * std::size_t(channels));
            const std::uint8_t* d = p + body;
            // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = bits == 16 ? std::int16_t(u16(d + 2 * i)) : std::int16_t((int(d[i]) - 128) * 256);
            return {AudioClip::fromPcm(std::move(name), rate, channels, std::move(samples)), {}};
        }
        if (declared > available) break;
        // A 5-byte body starting at offset 20 puts the next header at 26, not 25.
        pos = body + declared + (declared & 1);  // chunks are padded to an even size
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavResult loadWavFile(const std::filesystem::path& file, std::string name) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail(fmt::format("cannot read {}: {}", file.string(), ec.message()));
    if (size > kMaxWavBytes) return fail(fmt::format("{} is {} bytes, above the limit", file.string(), size));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that delivers fewer bytes than the size taken above fails here, so decodeWav never
    // sees a half-filled buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return fail(fmt::format("cannot read {}", file.string()));
    return decodeWav(bytes, std::move(name));
}

}  // namespace eng
