#include "game/ui/volume_slider.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/slider.h"
#include "game/ui/bgm.h"
#include "game/ui/sfx.h"

float SanitizeVolume(float stored) {
    if (std::isnan(stored)) return 1.0f;
    return stored < 0.0f ? 0.0f : stored > 1.0f ? 1.0f : stored;
}

BGM_Slider::BGM_Slider() : VolumeSlider(BGM::kVolumeKey) {}
SFX_Slider::SFX_Slider() : VolumeSlider(SFX::kVolumeKey) {}

void VolumeSlider::awake() {
    slider = gameObject().get<eng::Slider>();
    if (!slider) {
        eng::log::warnOnce(std::string("VolumeSlider:") + key_, "ui", "volume slider '{}' has no slider", key_);
        return;
    }
    const eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
    slider->setValueWithoutNotify(SanitizeVolume(store ? store->getFloat(key_, 1.0f) : 1.0f));
}

// Hiding the settings panel stops the routine; it must run again when the panel comes back, or a
// change made after reopening would never be stored.
void VolumeSlider::onEnable() {
    if (slider) startRoutine(SaveVolume());
}

eng::Routine VolumeSlider::SaveVolume() {
    for (;;) {
        co_await eng::waitRealSeconds(kSaveSeconds);
        eng::KeyValueStore* store = app().findService<eng::KeyValueStore>();
        if (!store) continue;
        // Floats are stored bit for bit, so an unchanged slider compares equal and nothing is written.
        const float value = slider->value();
        if (store->getFloat(key_, 0.0f) != value) {
            store->setFloat(key_, value);
            if (!store->save())
                eng::log::warnOnce(std::string("VolumeSlider:save:") + key_, "ui", "volume '{}' not saved: {}", key_,
                                   store->lastError());
        }
    }
}
