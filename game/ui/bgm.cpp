/*
 * Plays one looping track on the audio service's music source and keeps its volume in step with
 * the stored setting. The volume routine polls independently of the track calls, so a changed
 * setting needs no notification.
 */
#include "game/ui/bgm.h"

#include "engine/audio/audio_service.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/ui/volume_slider.h"

void BGM::onEnable() { startRoutine(ApplyVolume()); }

void BGM::start() { Play_Title(); }

eng::Routine BGM::ApplyVolume() {
    for (;;) {
        const eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
        const float stored = store ? store->getFloat(kVolumeKey, 1.0f) : 1.0f;
        app().service<eng::AudioService>().music().setVolume(SanitizeVolume(stored) * kVolumeFactor);
        // Real time, so the volume still follows the setting while game time is stopped.
        co_await eng::waitRealSeconds(kVolumeSeconds);
    }
}

void BGM::Play_Title() {
    if (bgm.empty()) {
        eng::log::warnOnce("BGM:title", "audio", "no title music is set");
        return;
    }
    Play_Map(bgm[0]);
}

void BGM::Play_Map(const std::string& clip) {
    auto& audio = app().service<eng::AudioService>();
    auto c = audio.clip(clip);
    // An unavailable clip leaves the current music playing.
    if (!c) return;  // reported once by the audio service
    eng::MusicSource& music = audio.music();
    if (music.clip() == c) return;
    music.setClip(c);
    music.setLoop(true);
    music.play();
}
