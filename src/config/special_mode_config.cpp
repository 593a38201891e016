#include "config/special_mode_config.h"

#include "core/obfuscator_utility.h"

void SpecialModeConfig::InitialObfuscation() { m_botsAmount = ObfuscatorUtility::LongToString(botsAmount, this); }

std::int32_t SpecialModeConfig::BotsAmount() const {
    return static_cast<std::int32_t>(ObfuscatorUtility::StringToLong(m_botsAmount, this));
}

std::int32_t SpecialModeConfig::EarnedReward() const {
    return static_cast<std::int32_t>(ObfuscatorUtility::StringToLong(m_earnedReward, this));
}

void SpecialModeConfig::SetEarnedReward(std::int32_t reward) {
    m_earnedReward = ObfuscatorUtility::LongToString(reward, this);
}

void SpecialModeConfig::Read(engine::ConfigReader& r) {
    r.Field("botsAmount", botsAmount);
    r.Field("botsSpawnRows", botsSpawnRows);
    r.Field("botsSpawnDistanceX", botsSpawnDistanceX);
    r.Field("botsSpawnDistanceZ", botsSpawnDistanceZ);
    r.Field("initialMass", initialMass);
    r.Field("limitMass", limitMass);
    r.Field("deltaSpeedForExtraMass", deltaSpeedForExtraMass);
    r.Field("pigNutrition", pigNutrition);
    r.Field("playerMassHalfLife", playerMassHalfLife);
    r.Field("botMassHalfLife", botMassHalfLife);
    r.Field("botActors", botActors);
    r.Field("botAgents", botAgents);
}
