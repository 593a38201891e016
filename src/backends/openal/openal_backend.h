#pragma once
// Sound through OpenAL Soft, and the one call that picks the game's sound output at start-up.
#include "engine/audio/audio_backend.h"

#include <memory>

namespace engine {

/// Opens the default sound device. Returns nullptr (logging why, once per run) when there is no
/// device or no context can be made; never fatal.
std::unique_ptr<AudioBackend> CreateOpenAlBackend();

/// Selects the sound output for the run and installs it with Audio::UseBackend. Headless: the
/// null backend, and ALSOFT_DRIVERS=null is set first so no OpenAL call can reach a device.
/// Windowed: OpenAL Soft, or the null backend when there is no device. Returns true when sound
/// is audible. Call once, before the first scene plays a sound.
bool StartAudioOutput(bool headless);

}  // namespace engine
