#pragma once
// The runner's look at the player's progress over one match: the coins, the lives, the daily
// quests and the achievements when the match loaded, and what they were when it ended. It only
// reads what the game keeps; nothing here changes progress.
#include "engine/core/event.h"
#include "progression/achievements_name.h"
#include "runner/match_report.h"

#include <array>
#include <cstdint>

class ProgressWatch {
public:
    /// Remembers the values now and counts every coin gained from here on.
    void Begin();
    /// Fills the report's coins, lives, quests and achievements (those that moved since Begin).
    void End(MatchReport& report) const;

private:
    int m_coins = 0, m_lives = 0, m_earned = 0;
    std::array<std::int32_t, kAchievementCount> m_achievements{};
    std::array<bool, kAchievementCount> m_completed{};
    engine::Subscription m_coinChanges;
};
