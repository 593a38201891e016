/*
 * Each component type needs its own call here, a derived one included: ObjectSound is registered
 * beside its base SoundModule, and both come from the same header.
 */
#include "audio/audio_components.h"

#include "audio/agent_sound.h"
#include "audio/audio_component.h"
#include "audio/audio_manager.h"
#include "audio/audio_settings_button.h"
#include "audio/hit_sound.h"
#include "audio/sound_module.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"

void RegisterAudioComponents() {
    engine::RegisterComponent<AgentSound>();
    engine::RegisterComponent<AudioComponent>();
    engine::RegisterComponent<AudioManager>();
    engine::RegisterComponent<AudioSettingsButton>();
    engine::RegisterComponent<HitSound>();
    engine::RegisterComponent<ObjectSound>();
    engine::RegisterComponent<SoundModule>();
}
