#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// Opens the sound device through SDL_mixer: one reserved channel for music and kEffectChannels for
// effects. Null when there is no device to open (no sound card, no audio server); `error` then says
// why. The backend closes the device when destroyed. Only one may be open at a time.
std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string* error = nullptr);

}  // namespace eng
