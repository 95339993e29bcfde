/*
 * Simulates playback with timestamps: a start stores when the sound will end, and queries compare
 * that with the clock's unscaledTime. Nothing has to be ticked, as finished sounds simply fall
 * behind the clock.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/time/time.h"

namespace eng {

// A negative channel count becomes 0, with which every effect is dropped.
NullAudioBackend::NullAudioBackend(const Time& clock, int effectChannels)
    : clock_(clock), channels_(std::max(effectChannels, 0)) {}

void NullAudioBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) return;
    musicOn_ = true;
    musicLoops_ = loop;
    musicEnds_ = clock_.unscaledTime + clip->length();
    musicVolume_ = volume;
    plays_.push_back({AudioPlay::Source::Music, clip->name(), clock_.time, clock_.unscaledTime, volume});
}

void NullAudioBackend::stopMusic() { musicOn_ = false; }

// musicOn_ stays set after a track runs out; the end time decides for a track that does not loop.
bool NullAudioBackend::musicPlaying() const { return musicOn_ && (musicLoops_ || clock_.unscaledTime < musicEnds_); }

int NullAudioBackend::effectsSounding() const {
    const double now = clock_.unscaledTime;
    return int(std::count_if(busyUntil_.begin(), busyUntil_.end(), [now](double end) { return end > now; }));
}

bool NullAudioBackend::playEffect(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (!clip) return false;
    const double now = clock_.unscaledTime;
    // Expired entries go before the count is tested. A 0.5 s effect started at 10.0 frees its
    // channel at exactly 10.5.
    std::erase_if(busyUntil_, [now](double end) { return end <= now; });
    if (int(busyUntil_.size()) >= channels_) {
        ++dropped_;
        return false;
    }
    busyUntil_.push_back(now + clip->length());
    plays_.push_back({AudioPlay::Source::Effect, clip->name(), clock_.time, clock_.unscaledTime, volume});
    return true;
}

}  // namespace eng
