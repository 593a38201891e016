#pragma once
#include "engine/assets/config_reader.h"

/// The sounds and music ("Data/ConfigSounds").
struct ConfigSounds {
    void Read(engine::ConfigReader& /*r*/) {}
    /// Runs once after loading; the audio code fills it in.
    void Init() {}
};
