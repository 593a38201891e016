#pragma once
// The process-wide sound output: which backend plays, the master volume and the global pause.
//
// Start-up: the runtime picks the backend once, before the first scene plays a sound:
//   headless:  engine::StartAudioOutput(true)   (backends/openal; the null backend)
//   windowed:  engine::StartAudioOutput(false)  (OpenAL Soft, or the null backend without a device)
// or directly engine::Audio::UseBackend(...). Until then the null backend is in use, so tests and
// tools need no set-up. Call engine::Audio::Shutdown() before exit to close the device.
#include "engine/audio/audio_backend.h"

#include <memory>

namespace engine {

class AudioSystem;

class Audio {
public:
    /// The backend in use (a null backend when none was chosen).
    static AudioBackend& backend();
    /// Replaces the backend; nullptr selects the null backend. Voices of the old backend are
    /// dropped: sources playing then fall silent and play again on their next Play.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    /// Releases the backend (closes the device). The null backend takes over if used again.
    static void Shutdown();

    /// Pauses every source except those that ignore the listener's pause.
    static void SetPause(bool paused);
    static bool paused();
    /// Master volume, clamped to 0..1.
    static void SetMasterVolume(float volume);
    static float masterVolume();

    // AudioSystem registers itself so a pause reaches every scene at once.
    static void Register(AudioSystem& system);
    static void Unregister(AudioSystem& system);
};

}  // namespace engine
