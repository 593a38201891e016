#pragma once
#include <cstdint>

/// The three ways to play. The values are persisted ("Current_Game_Mode"): never renumber them.
enum class GameMode : std::int32_t { BattleRoyale = 0, Classic = 1, TimeMode = 2 };

/// True for the three named modes.
constexpr bool IsDefined(GameMode mode) {
    return mode == GameMode::BattleRoyale || mode == GameMode::Classic || mode == GameMode::TimeMode;
}
