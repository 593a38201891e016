#include "progression/balance_data.h"

#include "engine/core/log.h"

namespace {
std::shared_ptr<BalanceData>& Cached() {
    static std::shared_ptr<BalanceData> cached;
    return cached;
}
}  // namespace

void BalanceData::Read(engine::ConfigReader& r) {
    // A reward is a gain: zero is allowed (an offer switched off), a negative one is a typo.
    r.Field("coinsForRewardedVideo", coinsForRewardedVideo, 0, 1000000);
    r.Field("coinsForBonusChest", coinsForBonusChest, 0, 1000000);
}

const BalanceData& BalanceData::Instance() {
    std::shared_ptr<BalanceData>& cached = Cached();
    if (!cached) {
        try {
            cached = engine::LoadConfig<BalanceData>("Data/BalanceData");
        } catch (const std::exception& e) {
            engine::Log::Problem(engine::LogLevel::Error, "BalanceData: cannot load \"Data/BalanceData\": {}", e.what());
            cached = std::make_shared<BalanceData>();
        }
    }
    return *cached;
}

void BalanceData::ResetForTesting() { Cached().reset(); }
