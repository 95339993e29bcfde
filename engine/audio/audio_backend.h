#pragma once
#include <cmath>
#include <memory>

namespace eng {

class AudioClip;

// Volumes are 0..1. Whatever a caller passes is clamped; NaN plays at full volume, the volume of a
// fresh install, rather than turning a sound off for good.
inline float clampVolume(float v) {
    if (std::isnan(v)) return 1.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// One-shot effects that can sound at the same time; one more is dropped, not queued.
inline constexpr int kEffectChannels = 16;

// Where sound goes: SDL_mixer, or the recording null backend of tests and headless runs. One music
// track at a time; effects are one-shots mixed on top of each other. Volumes arrive already clamped.
// Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces the music track, from its start.
    virtual void playMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // False when every effect channel is busy: the sound is dropped.
    virtual bool playEffect(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    // Applies to the effects already sounding too.
    virtual void setEffectVolume(float volume) = 0;
};

}  // namespace eng
