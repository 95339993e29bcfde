#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A sound in memory: signed 16-bit samples, interleaved when stereo. Immutable once made, shared by
// whoever plays it; backends key their converted copies on id().
class AudioClip {
public:
    // A rate below 1 or a channel count outside 1..2 is a programmer's mistake: asserted, then read
    // as 44100 Hz mono. A trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    static std::shared_ptr<const AudioClip> fromPcm(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / std::size_t(channels_); }
    // Seconds the clip plays once.
    float length() const { return float(double(frameCount()) / sampleRate_); }
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_;
};

// Reads a RIFF/WAVE file held in memory: uncompressed PCM, 8 or 16 bits, mono or stereo. A data chunk
// cut short by the end of the file plays what is there. Anything else fails with a message.
struct WavResult {
    std::shared_ptr<const AudioClip> clip;  // null on failure
    std::string error;
};
WavResult decodeWav(std::span<const std::uint8_t> bytes, std::string name);

// The same from a file; files above kMaxWavBytes are refused unread.
inline constexpr std::uintmax_t kMaxWavBytes = 64u << 20;
WavResult loadWavFile(const std::filesystem::path& file, std::string name);

}  // namespace eng
