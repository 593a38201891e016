#pragma once
#include "config/special_mode_config.h"
#include "engine/core/event.h"

/// The battle-royale mode ("Data/ConfigBattleRoyale"); the mode's rules add their state here.
struct ConfigBattleRoyale : SpecialModeConfig {
    /// Raised when the player's pig is set up for a new battle-royale match.
    engine::Event<> NoticeNewGame;
    /// Raised when the player's pig eats a rival pig in battle royale.
    engine::Event<> NoticePlayerKill;

    /// How the last match ended; the mode's rules add the level and win-streak bookkeeping.
    bool IsPlayerWinner() const { return m_isPlayerWinner; }
    void SetIsPlayerWinner(bool winner) { m_isPlayerWinner = winner; }

private:
    bool m_isPlayerWinner = false;
};
