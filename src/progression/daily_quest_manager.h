#pragma once
// Gameplay reports quest events here. For now it only counts the reports per kind, so the match
// code can be exercised; the quest list, its generator and its storage come with the quests.
#include "core/daily_quest_type.h"

#include <array>
#include <cstdint>

class DailyQuestManager {
public:
    /// Advances the open quest of that kind by `progress`.
    static void HandleQuestEvent(DailyQuestType eventType, std::int32_t progress, bool needUpdate);

    /// Progress reported per kind since the last reset (tests).
    static std::int32_t ReportedProgress(DailyQuestType eventType);
    static void ResetReports();

private:
    static inline std::array<std::int32_t, 10> s_reported{};
};
