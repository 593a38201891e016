#include "progression/money_manager.h"

#include "core/persisted_keys.h"

void MoneyManager::RegisterChange(std::int32_t amount, bool considerAsLevelIncome) {
    PersistedKeys::coin.Set(PersistedKeys::coin.Get() + amount);
    if (considerAsLevelIncome) s_levelCurrency += amount;
}

std::int32_t MoneyManager::Currency() { return PersistedKeys::coin.Get(); }
