#pragma once
// The coin balance. Every change of coins goes through RegisterChange, so the balance, the
// match income and the reactions to a change stay in one place.
#include <cstdint>

class MoneyManager {
public:
    /// Adds `amount` (negative to spend) to the persisted balance; with considerAsLevelIncome it
    /// also counts as income of the current match.
    static void RegisterChange(std::int32_t amount, bool considerAsLevelIncome);
    /// The persisted balance ("coin").
    static std::int32_t Currency();
    /// Coins counted as income of the current match.
    static std::int32_t LevelCurrency() { return s_levelCurrency; }
    static void ResetLevelCurrency() { s_levelCurrency = 0; }

private:
    static inline std::int32_t s_levelCurrency = 0;
};
