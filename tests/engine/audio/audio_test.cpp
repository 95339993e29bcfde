/*
 * Tests sound from three sides: the audio service with its recording null backend, the WAV
 * decoder, and the SDL_mixer backend on a dummy driver. With the null backend, time moves only
 * through app.step(), so the tests can tell exactly when a sound starts and ends. WAV input is
 * assembled in memory by a small writer that can also produce deliberately inconsistent headers.
 * Tests that change environment variables put the earlier values back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "tests/support/case_names.h"

namespace {

using eng::AudioClip;
using eng::AudioPlay;

// Mono clip of constant samples; only its length matters here. Half a second at 8000 Hz gives 4000
// samples.
std::shared_ptr<const AudioClip> tone(std::string name, float seconds, int rate = 8000) {
    return AudioClip::fromPcm(std::move(name), rate, 1, std::vector<std::int16_t>(std::size_t(seconds * rate), 1000));
}

struct VolumeCase {
    const char* name;
    float given;
    float kept;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
// NaN needs its own row because it compares false with both limits, so a plain min and max clamp
// could let it through.
const VolumeCase kVolumes[] = {
    {"Half", 0.5f, 0.5f},
    {"Silent", 0.0f, 0.0f},
    {"Full", 1.0f, 1.0f},
    {"NegativeIsSilent", -0.25f, 0.0f},
    {"MinusInfinityIsSilent", -INFINITY, 0.0f},
    {"AboveOneIsFull", 1.5f, 1.0f},
    {"InfinityIsFull", INFINITY, 1.0f},
    {"NanIsFull", std::numeric_limits<float>::quiet_NaN(), 1.0f},
};

class VolumeClamp : public ::testing::TestWithParam<VolumeCase> {};

// Checks the value at both ends: what the source reports back and what reached the backend.
TEST_P(VolumeClamp, BothSourcesAndTheBackendSeeTheClampedVolume) {
    eng::App app{eng::App::headless({})};
    auto& audio = app.service<eng::AudioService>();
    audio.music().setVolume(GetParam().given);
    audio.effects().setVolume(GetParam().given);
    EXPECT_EQ(audio.music().volume(), GetParam().kept);
    EXPECT_EQ(audio.effects().volume(), GetParam().kept);
    EXPECT_EQ(audio.nullBackend()->musicVolume(), GetParam().kept);
    EXPECT_EQ(audio.nullBackend()->effectVolume(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeClamp, ::testing::ValuesIn(kVolumes), test_support::CaseName());

// Quarter-second frames keep the recorded times exact.
class AudioFixture : public ::testing::Test {
protected:
    // The order of these members matters: audio and rec are references into app, so app has to be
    // constructed before them and destroyed after them.
    eng::App app{eng::App::headless({.frameSeconds = 0.25f})};
    eng::AudioService& audio = app.service<eng::AudioService>();
    eng::NullAudioBackend& rec = *audio.nullBackend();
};

TEST_F(AudioFixture, RecordsGameAndRealTimeOfEachPlayAndGameTimeFreezesAtScaleZero) {
    auto hit = tone("Sound/Hit", 0.1f);
    for (int i = 0; i < 4; ++i) app.step();  // 1 s
    audio.effects().setVolume(0.5f);
    EXPECT_TRUE(audio.effects().playOneShot(hit));
    app.setTimeScale(0.0f);
    for (int i = 0; i < 8; ++i) app.step();  // 2 s of real time, none of game time
    // Changing the volume now must not alter the first play, which keeps the 0.5 it was started
    // with.
    audio.effects().setVolume(0.25f);
    EXPECT_TRUE(audio.effects().playOneShot(hit));
    ASSERT_EQ(rec.plays().size(), 2u);
    const AudioPlay& a = rec.plays()[0];
    const AudioPlay& b = rec.plays()[1];
    EXPECT_EQ(a.clip, "Sound/Hit");
    EXPECT_EQ(a.source, AudioPlay::Source::Effect);
    EXPECT_EQ(a.gameTime, 1.0);
    EXPECT_EQ(a.realTime, 1.0);
    EXPECT_EQ(a.volume, 0.5f);
    // Game time stays at 1 s because the scale was zero for the last eight frames, while real time
    // has gone on to 1 + 2 = 3 s.
    EXPECT_EQ(b.gameTime, 1.0);
    EXPECT_EQ(b.realTime, 3.0);
    EXPECT_EQ(b.volume, 0.25f);
}

TEST_F(AudioFixture, FullChannelsDropTheSoundUntilOneEndsInRealTime) {
    auto longHit = tone("Sound/Long", 0.5f);
    for (int i = 0; i < eng::kEffectChannels; ++i) EXPECT_TRUE(audio.effects().playOneShot(longHit));
    // With all channels taken, the new sound is refused and counted as dropped. It cuts off no
    // sounding one and leaves no entry in plays().
    EXPECT_FALSE(audio.effects().playOneShot(longHit));
    EXPECT_EQ(rec.droppedEffects(), 1);
    EXPECT_EQ(rec.plays().size(), std::size_t(eng::kEffectChannels));
    app.setTimeScale(0.0f);  // sound runs on real time: a paused game still frees the channels
    // Two frames of 0.25 s cover the clip's 0.5 s, so every channel is free again.
    app.step();
    app.step();
    EXPECT_EQ(rec.effectsSounding(), 0);
    EXPECT_TRUE(audio.effects().playOneShot(longHit));
}

TEST_F(AudioFixture, MusicPlaysItsClipAndReplacingTheClipStopsTheOldTrack) {
    auto title = tone("Sound/Title", 1.0f);
    auto map = tone("Sound/Map", 1.0f);
    audio.music().setVolume(0.8f);
    audio.music().setLoop(true);
    audio.music().play();  // no clip yet: nothing
    EXPECT_TRUE(rec.plays().empty());
    audio.music().setClip(title);
    audio.music().play();
    EXPECT_TRUE(audio.music().isPlaying());
    EXPECT_EQ(audio.music().clip(), title);
    // Twelve frames are 3 s, against a clip of 1 s.
    for (int i = 0; i < 12; ++i) app.step();
    EXPECT_TRUE(audio.music().isPlaying());  // looping: still on after three lengths
    audio.music().setClip(map);
    // Setting another clip stops the music but does not start the new one; that takes its own
    // play() call.
    EXPECT_FALSE(audio.music().isPlaying());
    audio.music().setLoop(false);
    audio.music().play();
    ASSERT_EQ(rec.plays().size(), 2u);
    EXPECT_EQ(rec.plays()[1].source, AudioPlay::Source::Music);
    EXPECT_EQ(rec.plays()[1].clip, "Sound/Map");
    EXPECT_EQ(rec.plays()[1].volume, 0.8f);
    // Four frames are exactly the 1 s length, which is enough for a track that doesn't loop to
    // count as ended.
    for (int i = 0; i < 4; ++i) app.step();
    EXPECT_FALSE(audio.music().isPlaying());  // one-shot track ended after its length
}

TEST_F(AudioFixture, MissingClipIsReportedOnceAndPlaysNothing) {
    int warnings = 0;
    // The sink holds a reference to the local warnings, so it is removed again before the test
    // returns.
    eng::log::setSink(
        [&](eng::log::Level level, std::string_view, std::string_view) { warnings += level == eng::log::Level::Warn; });
    EXPECT_EQ(audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_EQ(audio.clip("Sound/NoSuchSound"), nullptr);
    EXPECT_EQ(audio.clip("../escape"), nullptr);
    eng::log::setSink({});
    // Three lookups but two different names, so two warnings: the repeated name stays quiet.
    EXPECT_EQ(warnings, 2);
    // The lookup returns null, and playOneShot takes that as nothing to play: it returns false and
    // records no entry.
    EXPECT_FALSE(audio.effects().playOneShot(audio.clip("Sound/NoSuchSound")));
    EXPECT_TRUE(rec.plays().empty());
}

// ---- WAV files ----

std::vector<std::uint8_t> wav(int channels, int rate, int bits, std::vector<std::uint8_t> data, int tag = 1,
                              int blockAlign = -1) {
    // Writes a 44-byte header followed by data. The arguments go into the header unchecked, so a
    // test can describe a format that its data does not match. A negative blockAlign means the
    // correct one is worked out.
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    // WAV numbers are little-endian, so the low byte goes first, whatever the byte order of the
    // machine.
    auto put16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    auto tagOut = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    // Bytes per frame across all channels: stereo at 16 bits gives 2 * 16 / 8 = 4.
    if (blockAlign < 0) blockAlign = channels * bits / 8;
    tagOut("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header. It counts the WAVE tag, the format
    // chunk with its header, and the data chunk with its header.
    put32(std::uint32_t(4 + 8 + 16 + 8 + data.size()));
    tagOut("WAVE");
    tagOut("fmt ");
    put32(16);
    put16(std::uint16_t(tag));
    put16(std::uint16_t(channels));
    put32(std::uint32_t(rate));
    put32(std::uint32_t(rate * blockAlign));
    put16(std::uint16_t(blockAlign));
    put16(std::uint16_t(bits));
    tagOut("data");
    put32(std::uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(Wav, DecodesSixteenAndEightBitPcm) {
    // Eight bytes make four samples, or two stereo frames, and two frames at 1000 Hz last 0.002 s.
    // The values cover both signs and both ends of the 16-bit range.
    auto r16 = eng::decodeWav(wav(2, 1000, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}), "s");
    ASSERT_TRUE(r16.clip) << r16.error;
    EXPECT_EQ(r16.clip->channels(), 2);
    EXPECT_EQ(r16.clip->frameCount(), 2u);
    EXPECT_FLOAT_EQ(r16.clip->length(), 0.002f);
    EXPECT_EQ(r16.clip->samples(), (std::vector<std::int16_t>{1, -1, -32768, 32767}));

    auto r8 = eng::decodeWav(wav(1, 8000, 8, {0x80, 0x00, 0xFF}), "m");
    ASSERT_TRUE(r8.clip) << r8.error;
    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (value - 128) * 256.
    // 0xFF gives 127 * 256 = 32512, which is why the top end falls short of 32767.
    EXPECT_EQ(r8.clip->samples(), (std::vector<std::int16_t>{0, -32768, 32512}));
}

TEST(Wav, DataCutShortByTheEndOfTheFilePlaysWhatIsThere) {
    auto bytes = wav(1, 8000, 16, std::vector<std::uint8_t>(100, 0));
    // The file has 44 + 100 = 144 bytes and keeps 93, of which 49 are data. The odd last byte is
    // half a sample and is dropped, although the header still promises 100.
    bytes.resize(bytes.size() - 51);  // 49 bytes left: 24 whole samples
    auto r = eng::decodeWav(bytes, "cut");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->frameCount(), 24u);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto noData = wav(1, 8000, 16, {});
    // 12 bytes of RIFF header and 24 of format chunk make 36, so the data chunk is gone entirely.
    noData.resize(36);  // header and format only
    auto badRiff = wav(1, 8000, 16, {0, 0});
    badRiff[0] = 'X';
    auto cutFormat = wav(1, 8000, 16, {0, 0});
    // The format fields start at byte 20, so only 10 of their 16 bytes are left.
    cutFormat.resize(30);
    // Each entry breaks one thing. Tag 3 marks floating-point samples, and the lying block size
    // says 2 bytes where two 16-bit channels need 4.
    const Bad cases[] = {
        {"empty", {}},
        {"not riff", badRiff},
        {"float samples", wav(1, 8000, 32, {0, 0, 0, 0}, 3)},
        {"six channels", wav(6, 8000, 16, std::vector<std::uint8_t>(12, 0))},
        {"24-bit", wav(1, 8000, 24, {0, 0, 0})},
        {"rate 0", wav(1, 0, 16, {0, 0})},
        {"block size lies", wav(2, 8000, 16, {0, 0, 0, 0}, 1, 2)},
        {"format cut short", cutFormat},
        {"no data chunk", noData},
    };
    for (const auto& c : cases) {
        auto r = eng::decodeWav(c.bytes, "bad");
        EXPECT_FALSE(r.clip) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
}

TEST(Wav, ClipsLoadByResourcePathFromTheAssetFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("vellum-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sound");
    {
        auto bytes = wav(1, 4000, 16, std::vector<std::uint8_t>(4000, 0));  // 2000 samples: half a second
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the app reads it.
        std::ofstream(dir / "Sound/Hit.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(dir / "Sound/Broken.wav") << "not a sound";
    }
    const char* old = std::getenv("VELLUMCAIRN_ASSET_DIR");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    ::setenv("VELLUMCAIRN_ASSET_DIR", dir.c_str(), 1);
    {
        // The inner scope destroys the app before the variable is restored and the folder removed.
        eng::App app{eng::App::headless({})};
        auto& audio = app.service<eng::AudioService>();
        auto hit = audio.clip("Sound/Hit");
        ASSERT_TRUE(hit);
        EXPECT_FLOAT_EQ(hit->length(), 0.5f);
        EXPECT_EQ(audio.clip("Sound/Hit"), hit);  // loaded once, the same clip every time
        EXPECT_EQ(audio.clip("Sound/Broken"), nullptr);
    }
    if (old) ::setenv("VELLUMCAIRN_ASSET_DIR", saved.c_str(), 1);
    else ::unsetenv("VELLUMCAIRN_ASSET_DIR");
    std::filesystem::remove_all(dir);
}

// ---- the SDL_mixer backend, on SDL's dummy driver (no sound card needed) ----

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Only remembers the driver here; each test picks its own before it opens the device.
        const char* d = std::getenv("SDL_AUDIODRIVER");
        saved_ = d ? std::optional<std::string>(d) : std::nullopt;
    }
    void TearDown() override {
        if (saved_) ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> saved_;
};

TEST_F(SdlAudio, PlaysOnTheDeviceAndDropsWhenEveryChannelIsBusy) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::App app{eng::App::headless({})};
    auto& audio = app.service<eng::AudioService>();
    ASSERT_TRUE(audio.openDevice());
    // Opening the device replaced the null backend, so there is no recording to inspect from here
    // on.
    EXPECT_EQ(audio.nullBackend(), nullptr);
    EXPECT_TRUE(audio.openDevice());  // already open: kept
    // Five seconds is far longer than the loop below takes, so no channel comes free before the
    // extra play is tried.
    auto longHit = tone("Sound/Long", 5.0f, 22050);
    for (int i = 0; i < eng::kEffectChannels; ++i) EXPECT_TRUE(audio.effects().playOneShot(longHit)) << i;
    EXPECT_FALSE(audio.effects().playOneShot(longHit));
    audio.effects().setVolume(0.3f);
    audio.music().setClip(tone("Sound/Title", 5.0f, 44100));
    audio.music().setLoop(true);
    audio.music().play();  // its own channel: full effect channels do not block it
    EXPECT_TRUE(audio.music().isPlaying());
    audio.music().stop();
    EXPECT_FALSE(audio.music().isPlaying());
}

TEST_F(SdlAudio, NoDeviceFallsBackToTheSilentBackendAndSaysSoOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    eng::log::setSink([&](eng::log::Level, std::string_view cat, std::string_view msg) {
        lines.push_back(std::string(cat) + ": " + std::string(msg));
    });
    eng::App app{eng::App::headless({})};
    auto& audio = app.service<eng::AudioService>();
    EXPECT_FALSE(audio.openDevice());
    // A second failed attempt must not log the missing device again.
    EXPECT_FALSE(audio.openDevice());
    eng::log::setSink({});
    ASSERT_NE(audio.nullBackend(), nullptr);
    // After the failure the game can go on playing sounds as usual; they reach the null backend,
    // which records them.
    EXPECT_TRUE(audio.effects().playOneShot(tone("Sound/Hit", 0.1f)));
    EXPECT_EQ(audio.nullBackend()->plays().size(), 1u);
    // Once per process: when an earlier test in this process already said it, it stays quiet here.
    if (lines.empty()) EXPECT_FALSE(eng::log::firstTime("audio-device")) << "the missing device was never reported";
    else EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
