#include "progression/achievement_manager.h"

#include <cstddef>

namespace {
bool Valid(AchievementsName id) {
    const auto i = static_cast<int>(id);
    return i >= 0 && i < kAchievementCount;
}
}  // namespace

void AchievementManager::UpdateAchievementProgress(AchievementsName achieveId, std::int32_t progress) {
    if (Valid(achieveId)) s_progress[static_cast<std::size_t>(achieveId)] += progress;
}

void AchievementManager::SetAchievementProgress(AchievementsName achieveId, std::int32_t progress) {
    if (Valid(achieveId)) s_progress[static_cast<std::size_t>(achieveId)] = progress;
}

std::int32_t AchievementManager::Progress(AchievementsName achieveId) {
    return Valid(achieveId) ? s_progress[static_cast<std::size_t>(achieveId)] : 0;
}

void AchievementManager::ResetProgress() { s_progress.fill(0); }
