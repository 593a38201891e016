#include "progression/daily_quest_manager.h"

#include <cstddef>

void DailyQuestManager::HandleQuestEvent(DailyQuestType eventType, std::int32_t progress, bool /*needUpdate*/) {
    const auto index = static_cast<std::size_t>(eventType);
    if (index < s_reported.size()) s_reported[index] += progress;
}

std::int32_t DailyQuestManager::ReportedProgress(DailyQuestType eventType) {
    const auto index = static_cast<std::size_t>(eventType);
    return index < s_reported.size() ? s_reported[index] : 0;
}

void DailyQuestManager::ResetReports() { s_reported.fill(0); }
