#pragma once
// The economy's amounts that are not fixed in code ("Data/BalanceData"), loaded on first use and
// cached. A missing or malformed file is reported once, naming the file and the field, and the
// defaults below are used, so a bad file never stops a reward from being granted.
#include "engine/assets/config_reader.h"

#include <cstdint>
#include <memory>

struct BalanceData {
    /// Coins for a rewarded video watched for coins (the more-coins and not-enough-coins offers).
    std::int32_t coinsForRewardedVideo = 100;
    /// Coins in the main menu's bonus chest.
    std::int32_t coinsForBonusChest = 150;

    void Read(engine::ConfigReader& r);

    static const BalanceData& Instance();
    /// Forgets the cached asset (tests).
    static void ResetForTesting();
};
