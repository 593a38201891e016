#pragma once
// Gameplay reports achievement progress here. For now the progress is kept in memory only; the
// table of targets, completion and storage come with the achievements.
#include "progression/achievements_name.h"

#include <array>
#include <cstdint>

class AchievementManager {
public:
    /// Adds `progress` to the achievement's progress.
    static void UpdateAchievementProgress(AchievementsName achieveId, std::int32_t progress);
    /// Sets the achievement's progress.
    static void SetAchievementProgress(AchievementsName achieveId, std::int32_t progress);

    static std::int32_t Progress(AchievementsName achieveId);
    static void ResetProgress();

private:
    static inline std::array<std::int32_t, kAchievementCount> s_progress{};
};
