/*
 * Connects the music and effect sources to whichever backend is installed, and caches clips by
 * resource path. The sources hold the settings and forward each call to service_.backend() at that
 * moment, so a backend can be replaced beneath them. The constructor installs the null backend,
 * which keeps backend_ non-null from then on.
 */
#include "engine/audio/audio_service.h"

#include "engine/assets/asset_paths.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/app.h"
#include "engine/core/log.h"

namespace eng {

void MusicSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves a running track alone instead of cutting it off.
    if (clip == clip_) return;
    if (clip_) service_.backend().stopMusic();
    clip_ = std::move(clip);
}

void MusicSource::play() {
    if (clip_) service_.backend().playMusic(clip_, loop_, volume_);
}

void MusicSource::stop() { service_.backend().stopMusic(); }

bool MusicSource::isPlaying() const { return clip_ && service_.backend().musicPlaying(); }

void MusicSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    service_.backend().setMusicVolume(volume_);
}

bool EffectSource::playOneShot(const std::shared_ptr<const AudioClip>& clip) {
    return clip && service_.backend().playEffect(clip, volume_);
}

void EffectSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    service_.backend().setEffectVolume(volume_);
}

AudioService::AudioService(App& app) : app_(app) { setBackend(nullptr); }

AudioService::~AudioService() = default;

void AudioService::setBackend(std::unique_ptr<AudioBackend> backend) {
    null_ = nullptr;
    if (!backend) {
        auto recording = std::make_unique<NullAudioBackend>(app_.time());
        // A non-owning view, taken before ownership moves into the base-class pointer; it is
        // cleared above so that it never outlives its backend.
        null_ = recording.get();
        backend = std::move(recording);
    }
    backend_.reset();  // the old one lets go of the device before a new one may open it
    backend_ = std::move(backend);
    deviceOpen_ = false;
    // A new backend knows nothing of earlier setVolume calls, so the values stored in the sources
    // are pushed into it.
    backend_->setMusicVolume(music_.volume());
    backend_->setEffectVolume(effects_.volume());
}

bool AudioService::openDevice() {
    if (deviceOpen_) return true;
    std::string error;
    auto device = openSdlAudioBackend(&error);
    if (!device) {
        log::warnOnce("audio-device", "audio", "no sound device ({}); the game plays silently", error);
        return false;
    }
    setBackend(std::move(device));
    // Must follow setBackend, which resets this flag to false.
    deviceOpen_ = true;
    return true;
}

std::shared_ptr<const AudioClip> AudioService::clip(std::string_view resourcePath) {
    // The map's std::less<> lets the string_view be looked up without building a string. A stored
    // null is also a hit.
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> found;
    if (auto file = findAssetFile(resourcePath, ".wav")) {
        WavResult r = loadWavFile(*file, std::string(resourcePath));
        if (r.clip) found = std::move(r.clip);
        else log::warn("audio", "sound '{}' cannot be read: {}", resourcePath, r.error);
    } else {
        log::warn("audio", "missing sound '{}'", resourcePath);
    }
    clips_.emplace(std::string(resourcePath), found);  // a miss is kept too: reported once, looked up once
    return found;
}

}  // namespace eng
