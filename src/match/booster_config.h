#pragma once
// The booster sets per game mode. BoostersConfig lists, per mode, the BoostersInfoConfig asset
// that says how many boosters lie in the world and which effects they give, how likely and for
// how long. Sets are loaded from their resource paths when first needed and must list at least
// one effect: an empty or malformed set fails at load, naming the file and the field.
#include "core/game_mode.h"
#include "engine/assets/config_reader.h"
#include "match/booster_type_enum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct BoosterInfo {
    BoosterTypeEnum boosterType = BoosterTypeEnum::Acceleration;
    /// Seconds the effect lasts.
    float timeEffects = 5.0f;
    /// Localisation key of the text shown when eaten.
    std::string keyName;
    /// The speed multiplier of Acceleration.
    float helperValue = 1.0f;
    /// Relative weight of this effect in the draw.
    float originalChance = 1.0f;
    float chanceOffset = 0.0f;
    void Read(engine::ConfigReader& r);
};

struct BoostersInfoConfig {
    /// Booster objects kept in the world during a match.
    std::int32_t countBoosters = 0;
    std::vector<BoosterInfo> boostersInfo;
    void Read(engine::ConfigReader& r);
};

/// A reference to a booster set by resource path ("Data/BoostersClassic"); empty when "".
struct BoostersInfoConfigRef {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    /// Loads (once) and returns the set. Throws engine::AssetError when missing or malformed.
    std::shared_ptr<const BoostersInfoConfig> Get() const;
    void ReadValue(const engine::ConfigReader& r);

private:
    mutable std::shared_ptr<const BoostersInfoConfig> m_cached;
};

struct BoosterConfigs {
    GameMode gameMode = GameMode::Classic;
    BoostersInfoConfigRef boostersConfig;
    void Read(engine::ConfigReader& r);
};

struct BoostersConfig {
    std::vector<BoosterConfigs> boosters;
    void Read(engine::ConfigReader& r);
};

/// The working record of one draw.
struct BoosterChances {
    BoosterTypeEnum boosterType = BoosterTypeEnum::Acceleration;
    float originalChance = 0.0f;
    float chanceOffset = 0.0f;
};
