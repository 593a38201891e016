#pragma once
#include "engine/assets/config_reader.h"

#include <cstdint>

/// The bots' tuning ("Data/ConfigBots").
struct ConfigBots {
    float escapingDistance = 20.0f;
    float wanderingDistance = 15.0f;
    float initialSpawnCircle = 30.0f;
    std::int32_t initialMassMin = 8;
    float deltaScaleForExtraMass = 0.01f;

    void Read(engine::ConfigReader& r) {
        r.Field("escapingDistance", escapingDistance);
        r.Field("wanderingDistance", wanderingDistance);
        r.Field("initialSpawnCircle", initialSpawnCircle);
        r.Field("initialMassMin", initialMassMin);
        r.Field("deltaScaleForExtraMass", deltaScaleForExtraMass);
    }
};
