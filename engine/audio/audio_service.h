#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace eng {

class App;
class AudioClip;
class AudioService;
class NullAudioBackend;

// The one music source: a current clip, a loop flag and a volume. Setting another clip stops the
// track that plays; play() starts the current clip from its beginning.
class MusicSource {
public:
    explicit MusicSource(AudioService& service) : service_(service) {}

    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setLoop(bool on) { loop_ = on; }  // read by the next play()
    bool loop() const { return loop_; }
    void play();  // without a clip: nothing
    void stop();
    bool isPlaying() const;
    void setVolume(float volume);  // clamped, see clampVolume
    float volume() const { return volume_; }

private:
    AudioService& service_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
};

// The one effect source: one-shots mixed over each other at the source's volume, which also applies
// to the ones already sounding.
class EffectSource {
public:
    explicit EffectSource(AudioService& service) : service_(service) {}

    // False when the clip is missing or every channel is busy; the sound is then dropped.
    bool playOneShot(const std::shared_ptr<const AudioClip>& clip);
    void setVolume(float volume);  // clamped, see clampVolume
    float volume() const { return volume_; }

private:
    AudioService& service_;
    float volume_ = 1.0f;
};

// Sound for one app (app.service<AudioService>()). It starts on the recording null backend, which
// is what tests and headless runs keep; a windowed game calls openDevice().
class AudioService {
public:
    explicit AudioService(App& app);
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;
    ~AudioService();

    // Opens the sound card through SDL_mixer. When it cannot (no device), says so once in the log and
    // stays on the null backend, so the game runs silently. True when a device is open.
    bool openDevice();

    // Installs a backend (null: a fresh recording null backend). The source volumes carry over; a
    // music track that was playing does not.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording backend when it is the one in use, else null.
    NullAudioBackend* nullBackend() { return null_; }

    // The clip of a resource path ("Sound/Hit" is Sound/Hit.wav under the asset roots), loaded once
    // and kept. Null when missing or unreadable, reported once per path: a content error, not a crash.
    std::shared_ptr<const AudioClip> clip(std::string_view resourcePath);

    MusicSource& music() { return music_; }
    EffectSource& effects() { return effects_; }

private:
    App& app_;
    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* null_ = nullptr;
    bool deviceOpen_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    MusicSource music_{*this};
    EffectSource effects_{*this};
};

}  // namespace eng
