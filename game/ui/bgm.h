#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/data/singleton.h"

// The one music player. Clips are resource paths ("Sound/Bgm_Title"); element 0 of `bgm` is the
// title music, which starts when the component starts. The volume is re-read from the key-value
// store ("bgm", 1 when absent, clamped to 0..1) every 0.1 s of real time and applied times 0.8.
class BGM final : public eng::Component, public Singleton<BGM> {
public:
    static constexpr const char* kVolumeKey = "bgm";
    static constexpr float kVolumeFactor = 0.8f;
    static constexpr float kVolumeSeconds = 0.1f;

    std::vector<std::string> bgm;

    void onEnable() override;
    void start() override;

    void Play_Title();
    // Switches to `clip` unless it is already the current music (a track is never restarted).
    void Play_Map(const std::string& clip);

private:
    eng::Routine ApplyVolume();
};
