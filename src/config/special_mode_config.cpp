/*
 * Reads the settings shared by the special modes and keeps the bot count and the reward as encoded
 * strings. The bot count takes two steps: Read fills the plain field, then the post-load call
 * encodes it. BotsAmount decodes that string, so a later change to botsAmount does not reach it.
 * Encoding and decoding both pass `this`, so a value belongs to the object that wrote it.
 */
#include "config/special_mode_config.h"

#include "config/config_limits.h"
#include "core/obfuscator_utility.h"

#include <limits>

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
    using namespace ConfigLimits;
    r.Field("botsAmount", botsAmount, 0, kMaxBotsAmount);
    r.Field("botsSpawnRows", botsSpawnRows, 1, kMaxBotsAmount);
    r.Field("botsSpawnDistanceX", botsSpawnDistanceX, 0.0f, kMaxQuantity);
    r.Field("botsSpawnDistanceZ", botsSpawnDistanceZ, 0.0f, kMaxQuantity);
    r.Field("initialMass", initialMass, 1, kMaxMass);
    r.Field("limitMass", limitMass, 1, kMaxMass);
    // Signed, unlike the other ranges here, so the speed change may go either way.
    r.Field("deltaSpeedForExtraMass", deltaSpeedForExtraMass, -kMaxQuantity, kMaxQuantity);
    r.Field("pigNutrition", pigNutrition, 0, kMaxMass);
    r.Field("playerMassHalfLife", playerMassHalfLife, 1, std::numeric_limits<std::int32_t>::max());
    r.Field("botMassHalfLife", botMassHalfLife, 1, std::numeric_limits<std::int32_t>::max());
    r.Field("botActors", botActors);
    r.Field("botAgents", botAgents);
}
