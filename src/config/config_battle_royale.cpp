/*
 * Keeps the battle-royale counters in range on both reading and writing. The win count and the
 * food layout stay in memory after their first read and are written through on every set, while
 * the streak goes to storage each time. SetIsPlayerWinner moves the count and the streak through
 * these same setters.
 */
#include "config/config_battle_royale.h"

#include "core/persisted_keys.h"

#include <algorithm>

namespace {
std::int32_t Counter(std::int32_t stored) { return std::clamp(stored, 0, ConfigBattleRoyale::MAX_COUNTER); }
}  // namespace

std::int32_t ConfigBattleRoyale::LevelIndex() {
    if (!m_levelIndex) m_levelIndex = Counter(PersistedKeys::BattleRoyaleLevelIndex.Get());
    return *m_levelIndex;
}

void ConfigBattleRoyale::SetLevelIndex(std::int32_t index) {
    m_levelIndex = Counter(index);
    PersistedKeys::BattleRoyaleLevelIndex.Set(*m_levelIndex);
}

std::int32_t ConfigBattleRoyale::FoodSpawnIndex() {
    if (!m_foodSpawnIndex) m_foodSpawnIndex = std::clamp(PersistedKeys::BattleRoyaleFoodSpawnIndex.Get(), 0, 2);
    return *m_foodSpawnIndex;
}

void ConfigBattleRoyale::SetFoodSpawnIndex(std::int32_t index) {
    m_foodSpawnIndex = std::clamp(index, 0, 2);
    PersistedKeys::BattleRoyaleFoodSpawnIndex.Set(*m_foodSpawnIndex);
}

std::int32_t ConfigBattleRoyale::WinStrike() const { return Counter(PersistedKeys::BattleRoyaleWinStrikeIndex.Get()); }

void ConfigBattleRoyale::SetWinStrike(std::int32_t strike) {
    const std::int32_t stored = Counter(strike);
    PersistedKeys::BattleRoyaleWinStrikeIndex.Set(stored);
    // The listener gets the clamped value, so a strike of -3 is stored and reported as 0.
    if (onWinStrikeChanged) onWinStrikeChanged(stored);
}

void ConfigBattleRoyale::SetIsPlayerWinner(bool winner) {
    m_isPlayerWinner = winner;
    if (winner) {
        // At MAX_COUNTER the setter clamps the sum, so the count stays at 1000000.
        SetLevelIndex(LevelIndex() + 1);
        SetWinStrike(WinStrike() + 1);
    } else {
        SetWinStrike(0);
    }
}
