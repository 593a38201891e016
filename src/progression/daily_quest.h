#pragma once
// One daily quest and its stored form. A quest's kind also names it: a set never holds two of one
// kind. Its progress runs from 0 to its target and it is complete exactly when it gets there.
#include "core/daily_quest_type.h"

#include <cstdint>
#include <vector>

#include <string_view>

class DataArchive;

/// "WinClassicMode" for DailyQuestType::WinClassicMode; "" outside the enumeration.
std::string_view DailyQuestTypeName(DailyQuestType type);

/// The stored form of a quest, fields in this order. Reading rejects what no quest can be (an
/// unknown kind, a target below 1, progress outside 0..target, a completion flag that disagrees
/// with the progress), so a hand-edited file is set aside instead of played.
struct DailyQuestInfo {
    DailyQuestType questType = DailyQuestType::WinClassicMode;
    std::int32_t currCount = 0;
    std::int32_t needCount = 1;
    bool isCompleted = false;
    bool isRewardClaimed = false;
    void Serialize(DataArchive& a);
};

/// What "gameData" holds: the set in order.
struct DailyQuestInfoObject {
    std::vector<DailyQuestInfo> info;
    void Serialize(DataArchive& a);
};

class DailyQuest {
public:
    /// A new quest of that kind with a target already drawn.
    DailyQuest(DailyQuestType type, std::int32_t needProgress);
    explicit DailyQuest(const DailyQuestInfo& info);

    DailyQuestType QuestType() const { return m_type; }
    std::int32_t CurrProgress() const { return m_curr; }
    std::int32_t NeedProgress() const { return m_need; }
    bool IsComplete() const { return m_complete; }
    bool IsRewardClaimed() const { return m_claimed; }

    /// Adds `value`, kept within 0..NeedProgress; nothing once complete.
    void SetProgress(std::int32_t value);
    void MarkAsClaimed() { m_claimed = true; }
    DailyQuestInfo Info() const { return {m_type, m_curr, m_need, m_complete, m_claimed}; }

private:
    DailyQuestType m_type;
    std::int32_t m_curr = 0;
    std::int32_t m_need = 1;
    bool m_complete = false;
    bool m_claimed = false;
};
