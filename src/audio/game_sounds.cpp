/*
 * Looks the effect up by name in the sound config at each call and plays its clip at its
 * configured volume; a missing config or an unknown name leaves only a debug line.
 */
#include "audio/game_sounds.h"

#include "audio/audio_manager.h"
#include "config/config_sounds.h"
#include "config/static_data.h"
#include "engine/core/log.h"

namespace GameSounds {

void Play(const std::string& name) {
    const auto config = StaticData::SoundConfig();
    const ConfigSounds::Effect* effect = config ? config->FindEffect(name) : nullptr;
    if (!effect) {
        engine::Log::Debug("GameSounds: no effect '{}' in Data/ConfigSounds", name);
        return;
    }
    if (AudioManager* manager = AudioManager::Instance()) manager->PlaySound(effect->clip, effect->volume);
}

}  // namespace GameSounds
