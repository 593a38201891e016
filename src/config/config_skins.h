#pragma once
#include "engine/assets/config_reader.h"

/// The pig skins ("Data/ConfigSkins"); a skin is known everywhere by its index in the list the
/// progression code adds here.
struct ConfigSkins {
    void Read(engine::ConfigReader& /*r*/) {}
};
