#pragma once
#include "config/biom.h"

#include <string>
#include "engine/assets/config_reader.h"

/// The sounds and music ("Data/ConfigSounds").
struct ConfigSounds {
    void Read(engine::ConfigReader& /*r*/) {}
    /// Runs once after loading; the audio code fills it in.
    void Init() {}

    /// The music loop of a biome's matches (the synthesizer's clip names); the menu's for none.
    static std::string GetMapSound(Biom biom) {
        switch (biom) {
            case Biom::Farm: return "music_farm";
            case Biom::Park: return "music_park";
            case Biom::City: return "music_city";
            case Biom::Xmas: return "music_xmas";
            case Biom::Beach: return "music_beach";
            case Biom::Suburban: return "music_suburban";
            case Biom::Undefined: break;
        }
        return "music_menu";
    }
};
