#include "audio/audio_components.h"

#include "audio/agent_sound.h"
#include "audio/audio_component.h"
#include "audio/audio_settings_button.h"
#include "engine/assets/prefab.h"

void RegisterAudioComponents() {
    engine::RegisterComponent<AgentSound>();
    engine::RegisterComponent<AudioComponent>();
    engine::RegisterComponent<AudioSettingsButton>();
}
