/*
 * Keeps the progress rules of a daily quest, both while it is played and when it is read back. On
 * reading, each quest's fields are checked against each other, and the set is then searched for
 * two quests of one kind. The DailyQuest constructor copies a stored quest without checks, so it
 * relies on its input having passed these.
 */
#include "progression/daily_quest.h"

#include "core/data_archive.h"

#include <algorithm>
#include <string>

std::string_view DailyQuestTypeName(DailyQuestType type) {
    // Indexed by the enum value, so the order of the names must follow DailyQuestType.
    constexpr std::string_view names[kDailyQuestTypeCount] = {
        "WinClassicMode", "PlayModeBattleRoyal", "WinModeBattleRoyal", "TakeScores", "PlayTimeMode",
        "WinTimeMode",    "EatPlayer",           "EatCharacter",       "IncreaseLevel", "UnlockSkin"};
    const auto i = static_cast<int>(type);
    return i < kDailyQuestTypeCount ? names[i] : std::string_view{};
}

void DailyQuestInfo::Serialize(DataArchive& a) {
    a.Field("questType", questType);
    a.Field("currCount", currCount);
    a.Field("needCount", needCount);
    a.Field("isCompleted", isCompleted);
    a.Field("isRewardClaimed", isRewardClaimed);
    if (a.isWriting()) return;
    if (static_cast<int>(questType) >= kDailyQuestTypeCount)
        throw DataArchiveError("questType: " + std::to_string(static_cast<int>(questType)) + " is not a kind of quest");
    if (needCount < 1) throw DataArchiveError("needCount: a target must be at least 1");
    if (currCount < 0 || currCount > needCount) throw DataArchiveError("currCount: outside 0 to needCount");
    // The count is known to be in range by now, so equality alone means complete: 3 of 3 must
    // carry the flag and 2 of 3 must not.
    if (isCompleted != (currCount == needCount))
        throw DataArchiveError("isCompleted: disagrees with the progress");
    if (isRewardClaimed && !isCompleted) throw DataArchiveError("isRewardClaimed: the quest is not complete");
}

void DailyQuestInfoObject::Serialize(DataArchive& a) {
    a.Field("info", info);
    if (a.isWriting()) return;
    std::vector<DailyQuestType> seen;
    for (const DailyQuestInfo& quest : info) {
        if (std::find(seen.begin(), seen.end(), quest.questType) != seen.end())
            throw DataArchiveError("info: two quests of kind " + std::to_string(static_cast<int>(quest.questType)));
        seen.push_back(quest.questType);
    }
}

// A target below 1 becomes 1; with 0 the new quest would already be at its target while m_complete
// was still false.
DailyQuest::DailyQuest(DailyQuestType type, std::int32_t needProgress)
    : m_type(type), m_need(std::max(1, needProgress)) {}

DailyQuest::DailyQuest(const DailyQuestInfo& info)
    : m_type(info.questType),
      m_curr(info.currCount),
      m_need(info.needCount),
      m_complete(info.isCompleted),
      m_claimed(info.isRewardClaimed) {}

void DailyQuest::SetProgress(std::int32_t value) {
    // Completion is final: a negative value afterwards cannot take it back.
    if (m_complete) return;
    // Summed in 64 bits so that a large value cannot overflow before the clamp. At 4 of 5, adding
    // 3 gives 7, which is kept at 5 and completes the quest; adding -6 gives -2, which is kept at
    // 0.
    const std::int64_t next = std::int64_t{m_curr} + value;
    m_curr = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, m_need));
    m_complete = m_curr == m_need;
}
