#pragma once
// The battle-royale mode ("Data/ConfigBattleRoyale"): the designer's tuning, the counters kept
// across launches (wins, the win streak, the rotating food layout) and the match's events. The
// counters are read through here only, so a stored value that is negative or absurd (a damaged
// or edited settings file) is clamped once, where it is read, and never reaches a screen.
#include "config/special_mode_config.h"
#include "engine/core/event.h"

#include <cstdint>
#include <optional>

struct ConfigBattleRoyale : SpecialModeConfig {
    /// The largest count kept: far above any real number of wins.
    static constexpr std::int32_t MAX_COUNTER = 1000000;

    /// Raised when the player's pig is set up for a new battle-royale match.
    engine::Event<> NoticeNewGame;
    /// Raised when the player's pig eats a rival pig in battle royale.
    engine::Event<> NoticePlayerKill;

    /// Battle-royale wins ("BattleRoyaleLevelIndex"); read once, stored on every change.
    std::int32_t LevelIndex();
    void SetLevelIndex(std::int32_t index);
    /// The food layout of the match, 0 to 2 ("BattleRoyaleFoodSpawnIndex").
    std::int32_t FoodSpawnIndex();
    void SetFoodSpawnIndex(std::int32_t index);
    /// Moves on to the next of the three layouts; once per match.
    void ChangeFoodSpawnIndex() { SetFoodSpawnIndex((FoodSpawnIndex() + 1) % 3); }
    /// Consecutive wins ("BattleRoyaleWinStrikeIndex"), read from storage at every read.
    std::int32_t WinStrike() const;
    /// Stores the streak and reports it as the gladiator achievement's progress.
    void SetWinStrike(std::int32_t strike);

    /// How the last match ended.
    bool IsPlayerWinner() const { return m_isPlayerWinner; }
    /// A win counts one more win and extends the streak; a defeat ends the streak.
    void SetIsPlayerWinner(bool winner);

    /// The place of the player after a match with `botsAmount` bots and reward `earnedReward`
    /// (the bots eliminated + 1, or 0 when none was): the number of pigs still in the match.
    static std::int32_t Rank(std::int32_t botsAmount, std::int32_t earnedReward) {
        return earnedReward > 0 ? botsAmount - earnedReward + 2 : botsAmount + 1;
    }

    /// The gladiator achievement's progress is set here (the progression code fills it).
    static inline void (*onWinStrikeChanged)(std::int32_t strike) = nullptr;

private:
    std::optional<std::int32_t> m_levelIndex;
    std::optional<std::int32_t> m_foodSpawnIndex;
    bool m_isPlayerWinner = false;
};
