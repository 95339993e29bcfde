/*
 * Plays clips through SDL_mixer, with music and effects both running as chunks on mixer channels.
 * openSdlAudioBackend opens the device, asks for its actual format and passes both to the backend,
 * whose destructor closes what was opened. Before a clip first plays, chunkFor converts it to that
 * format and caches the result by clip id. The mixer reads straight from those cached bytes, so
 * they must stay alive and unmoved while a channel may use them.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1, ...) never picks it for an effect

// Adding 0.5 before truncation rounds to the nearest step of SDL_mixer's 0..128 scale: 0.5 gives
// 64 and 1.0 gives 128.
int mixVolume(float v) { return int(v * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {}

    ~SdlAudioBackend() override {
        // Channels stop first because they may still be reading the cached buffers that are
        // released next.
        Mix_HaltChannel(-1);
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);  // frees the header; the samples are ours
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
        Mix_HaltChannel(kMusicChannel);
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return;
        Mix_Volume(kMusicChannel, mixVolume(volume));
        // The loop argument counts repeats after the first pass: 0 plays once, -1 repeats without
        // end.
        if (Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0)
            log::warnOnce("audio-music-play", "audio", "music '{}' did not start: {}", clip->name(), Mix_GetError());
    }

    void stopMusic() override { Mix_HaltChannel(kMusicChannel); }
    bool musicPlaying() const override { return Mix_Playing(kMusicChannel) != 0; }
    void setMusicVolume(float volume) override { Mix_Volume(kMusicChannel, mixVolume(volume)); }

    bool playEffect(const std::shared_ptr<const AudioClip>& clip, float volume) override {
        if (!clip) return false;
        effectVolume_ = mixVolume(volume);
        if (clip->frameCount() == 0) return true;  // nothing to hear, nothing to hold a channel
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return false;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) return false;  // every effect channel is busy
        // Set after the start because only Mix_PlayChannel's result tells which channel was
        // picked.
        Mix_Volume(channel, effectVolume_);
        return true;
    }

    void setEffectVolume(float volume) override {
        effectVolume_ = mixVolume(volume);
        // Effects occupy channels 1 to kEffectChannels inclusive, since channel 0 belongs to
        // music.
        for (int ch = kMusicChannel + 1; ch <= kEffectChannels; ++ch) Mix_Volume(ch, effectVolume_);
    }

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // held, so the id cannot be reused while cached
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    // The clip in the device's format, converted once and kept for the life of the backend.
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip) return nullptr;
        // Only successful conversions reach the cache; a clip that failed is tried again at its
        // next play.
        if (auto it = chunks_.find(clip->id()); it != chunks_.end()) return it->second.chunk;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels()), clip->sampleRate(), format_,
                              Uint8(channels_), frequency_) < 0) {
            log::warnOnce("audio-convert:" + clip->name(), "audio", "cannot convert '{}': {}", clip->name(),
                          SDL_GetError());
            return nullptr;
        }
        const std::size_t inBytes = clip->samples().size() * sizeof(std::int16_t);
        Converted c;
        c.clip = clip;
        // SDL converts in place, so the buffer needs room for the largest intermediate size, which
        // is len_mult times the input.
        c.bytes.resize(inBytes * std::size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
        std::memcpy(c.bytes.data(), clip->samples().data(), inBytes);
        cvt.buf = c.bytes.data();
        cvt.len = int(inBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            log::warnOnce("audio-convert:" + clip->name(), "audio", "cannot convert '{}': {}", clip->name(),
                          SDL_GetError());
            return nullptr;
        }
        // Trims the working space down to the real result, so that the chunk does not play
        // leftover bytes. When no conversion was needed, the input length is the result. This must
        // precede the chunk's creation, which takes the buffer's address and size.
        c.bytes.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
        if (!c.chunk) return nullptr;
        Mix_Chunk* chunk = c.chunk;
        chunks_.emplace(clip->id(), std::move(c));  // moving the vector keeps its buffer where it is
        return chunk;
    }

    int frequency_;
    Uint16 format_;
    int channels_;
    int effectVolume_ = MIX_MAX_VOLUME;
    std::unordered_map<std::uint64_t, Converted> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string* error) {
    auto failed = [&](const char* step) -> std::unique_ptr<AudioBackend> {
        if (error) *error = std::string(step) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failed("SDL audio");
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is built before the subsystem shuts down, so that it holds the error of the
        // failed open.
        auto r = failed("Mix_OpenAudio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have settled on other values than those requested, and chunkFor must convert
    // to the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    // With 16 effect channels this allocates 17, numbered 0 to 16; reserving one then keeps
    // channel 0 out of the automatic choice.
    Mix_AllocateChannels(1 + kEffectChannels);
    Mix_ReserveChannels(1);
    return std::make_unique<SdlAudioBackend>(frequency, format, channels);
}

}  // namespace eng
