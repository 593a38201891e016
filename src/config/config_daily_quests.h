#pragma once
#include "engine/assets/config_reader.h"

/// The daily quests ("Data/ConfigDailyQuests").
struct ConfigDailyQuests {
    void Read(engine::ConfigReader& /*r*/) {}
    /// Runs once after loading; the quest code fills it in.
    void Init() {}
};
