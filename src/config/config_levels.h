#pragma once
#include "engine/assets/config_reader.h"

/// The Classic levels ("Data/ConfigLevels"); the match rules fill in the fields.
struct ConfigLevels {
    void Read(engine::ConfigReader& /*r*/) {}
};
