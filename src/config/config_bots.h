/*
 * Holds the bots' distances and starting mass with built-in defaults, and passes each one through
 * a range check when the configuration is read.
 */
#pragma once
#include "config/config_limits.h"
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
        using namespace ConfigLimits;
        r.Field("escapingDistance", escapingDistance, 0.0f, kMaxQuantity);
        r.Field("wanderingDistance", wanderingDistance, 0.0f, kMaxQuantity);
        r.Field("initialSpawnCircle", initialSpawnCircle, 0.0f, kMaxQuantity);
        // The lower bound is 1, unlike the distances, which may be 0.
        r.Field("initialMassMin", initialMassMin, 1, kMaxMass);
        // The one setting here that may be negative.
        r.Field("deltaScaleForExtraMass", deltaScaleForExtraMass, -kMaxQuantity, kMaxQuantity);
    }
};
