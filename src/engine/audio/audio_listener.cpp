/*
 * Passes the static pause and volume calls on to Audio, and keeps the listener entered in its
 * scene's AudioSystem while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"

namespace engine {

void AudioListener::SetPause(bool paused) { Audio::SetPause(paused); }
bool AudioListener::pause() { return Audio::paused(); }
void AudioListener::SetVolume(float volume) { Audio::SetMasterVolume(volume); }
float AudioListener::volume() { return Audio::masterVolume(); }

void AudioListener::OnEnable() { scene().Service<AudioSystem>().Add(*this); }

void AudioListener::OnDisable() {
    // Leaving only looks the service up, and does nothing when the scene has none.
    if (AudioSystem* system = scene().FindService<AudioSystem>()) system->Remove(*this);
}

}  // namespace engine
