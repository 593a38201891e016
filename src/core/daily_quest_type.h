#pragma once
#include <cstdint>

/// The kinds of daily quest; the values are stored: never renumber them. A set never holds two
/// quests of one kind, so the kind also names its quest.
enum class DailyQuestType : std::uint8_t {
    WinClassicMode = 0,
    PlayModeBattleRoyal = 1,
    WinModeBattleRoyal = 2,
    TakeScores = 3,
    PlayTimeMode = 4,
    WinTimeMode = 5,
    EatPlayer = 6,
    EatCharacter = 7,
    IncreaseLevel = 8,
    UnlockSkin = 9,
};

inline constexpr int kDailyQuestTypeCount = 10;
