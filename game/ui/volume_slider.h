#pragma once
#include "engine/core/component.h"

namespace eng {
class Slider;
}

// Stores a volume slider's value under its key ("bgm", "sfx") of the key-value store, checking every
// 0.1 s of real time and writing (durably) only when the stored value differs. The players read the
// store, never the slider. The check starts again every time the settings panel is shown.
class VolumeSlider : public eng::Component {
public:
    static constexpr float kSaveSeconds = 0.1f;

    eng::Slider* slider = nullptr;  // on the component's own object, found at creation

    void awake() override;
    void onEnable() override;

protected:
    explicit VolumeSlider(const char* key) : key_(key) {}

private:
    eng::Routine SaveVolume();
    const char* key_;
};

class BGM_Slider final : public VolumeSlider {
public:
    BGM_Slider();
};

class SFX_Slider final : public VolumeSlider {
public:
    SFX_Slider();
};

// A stored volume as the players apply it: clamped to 0..1, NaN (a damaged store) as 1.
float SanitizeVolume(float stored);
