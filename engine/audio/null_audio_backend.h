#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

struct Time;

// One sound that started, as the null backend saw it.
struct AudioPlay {
    enum class Source { Music, Effect };
    Source source = Source::Effect;
    std::string clip;
    double gameTime = 0.0;  // the app's clocks at the call
    double realTime = 0.0;
    float volume = 0.0f;  // of its source at the call
};

// Plays nothing and records every start. It keeps the same channel rules as a real device: effects
// hold a channel for their length in real seconds (sound does not pause with the game), and a full set
// drops the sound. The clock is the app's; it must outlive the backend.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(const Time& clock, int effectChannels = kEffectChannels);

    void playMusic(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void stopMusic() override;
    bool musicPlaying() const override;
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    bool playEffect(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void setEffectVolume(float volume) override { effectVolume_ = volume; }

    const std::vector<AudioPlay>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    int droppedEffects() const { return dropped_; }
    int effectsSounding() const;
    float musicVolume() const { return musicVolume_; }
    float effectVolume() const { return effectVolume_; }

private:
    const Time& clock_;
    int channels_;
    std::vector<double> busyUntil_;  // real time at which each sounding effect ends
    std::vector<AudioPlay> plays_;
    int dropped_ = 0;
    bool musicOn_ = false;
    bool musicLoops_ = false;
    double musicEnds_ = 0.0;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
};

}  // namespace eng
