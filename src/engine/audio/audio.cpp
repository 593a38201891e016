/*
 * Holds the process-wide backend, master volume, pause flag and list of audio systems. The volume
 * is kept here as well as in the backend, so a replacement starts at the same level. Pause changes
 * and backend swaps go out through the registered systems to their sources.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    bool paused = false;
    float masterVolume = 1.0f;
    // Not owned: a system has to unregister before it is destroyed, as AudioSystem's destructor
    // does.
    std::vector<AudioSystem*> systems;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

AudioBackend& Audio::backend() {
    AudioState& s = State();
    if (!s.backend) {
        s.backend = std::make_unique<NullAudioBackend>();
        s.backend->SetMasterGain(s.masterVolume);
    }
    return *s.backend;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    // Scenes let go of their voices first: their ids mean nothing to the new backend.
    for (AudioSystem* system : s.systems) system->ForgetVoices();
    // A null pointer leaves the slot empty, and the next backend() call fills it with a null
    // backend.
    s.backend = std::move(backend);
    if (s.backend) s.backend->SetMasterGain(s.masterVolume);
}

void Audio::Shutdown() { UseBackend(nullptr); }

void Audio::SetPause(bool paused) {
    AudioState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    for (AudioSystem* system : s.systems) system->ApplyPause();
}

bool Audio::paused() { return State().paused; }

void Audio::SetMasterVolume(float volume) {
    AudioState& s = State();
    s.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // Going through backend() means that setting the volume before a backend was chosen creates
    // the null one.
    backend().SetMasterGain(s.masterVolume);
}

float Audio::masterVolume() { return State().masterVolume; }

void Audio::Register(AudioSystem& system) { State().systems.push_back(&system); }

void Audio::Unregister(AudioSystem& system) {
    auto& systems = State().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

}  // namespace engine
