#pragma once
// The sounds and music ("Data/ConfigSounds"): the music of each biome's matches, the music for a
// biome with none, and the volume of each effect the screens and the match play through the
// sound channel. Clips are names in the synthesizer's library; an unknown one fails the load
// with the file and the field named.
#include "config/biom.h"
#include "engine/assets/config_reader.h"
#include "engine/audio/audio_clip.h"

#include <map>
#include <string>
#include <vector>

struct ConfigSounds {
    struct MapSoundInfo {
        Biom mapType = Biom::Undefined;
        engine::AudioClipPtr mapMusic;
        void Read(engine::ConfigReader& r);
    };
    struct Effect {
        std::string name;
        engine::AudioClipPtr clip;
        float volume = 1.0f;
        void Read(engine::ConfigReader& r);
    };

    engine::AudioClipPtr defaultClip;
    std::vector<MapSoundInfo> biomSoundInfo;
    /// The volume every piece of music is asked at (music sits under the effects).
    float musicVolume = 0.3f;
    /// The volume of a screen's sound that names none.
    float soundVolume = 0.5f;
    std::vector<Effect> effects;

    /// "defaultClip", "biomSoundInfo": [{"mapType": "Farm", "mapMusic": "music_farm"}], "musicVolume",
    /// "effects": [{"name", "clip", "volume"}]. A biome listed twice is an error.
    void Read(engine::ConfigReader& r);
    /// Builds the biome table; runs once after loading.
    void Init();

    /// The music of biome `mapType`, or `defaultClip` when the biome has none.
    engine::AudioClipPtr GetMapSound(Biom mapType) const;
    /// The effect of that name, or nullptr.
    const Effect* FindEffect(const std::string& name) const;

private:
    std::map<Biom, engine::AudioClipPtr> m_byBiom;
};
