/*
 * Hands the two audio behaviours to the component registry so that templates can use them.
 */
#include "engine/audio/audio_components.h"

#include "engine/assets/prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>();
    RegisterComponent<AudioListener>();
}

}  // namespace engine
