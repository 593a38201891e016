#pragma once
// The designer fields the two special modes share, and the bot count and reward they keep in
// memory only in disguised form (see ObfuscatorUtility), keyed to the loaded asset.
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"

#include <cstdint>
#include <string>
#include <vector>

struct SpecialModeConfig {
    std::int32_t botsAmount = 7;
    std::int32_t botsSpawnRows = 4;
    float botsSpawnDistanceX = 6.0f;
    float botsSpawnDistanceZ = 6.0f;
    std::int32_t initialMass = 10;
    std::int32_t limitMass = 5000;
    float deltaSpeedForExtraMass = 0.01f;
    std::int32_t pigNutrition = 20;
    std::int32_t playerMassHalfLife = 60;
    std::int32_t botMassHalfLife = 60;
    std::vector<engine::PrefabRef> botActors;
    std::vector<engine::PrefabRef> botAgents;

    /// Runs once after loading: the bot count goes into its disguised form.
    void InitialObfuscation();
    std::int32_t BotsAmount() const;
    std::int32_t EarnedReward() const;
    void SetEarnedReward(std::int32_t reward);

    void Read(engine::ConfigReader& r);

protected:
    SpecialModeConfig() = default;
    ~SpecialModeConfig() = default;

private:
    std::string m_botsAmount;
    std::string m_earnedReward;
};
