/*
 * Stores coins, lives and achievement states in Begin and sets them against the current values in
 * End to fill a match report. Begin has to run first, because End reports the stored numbers as
 * the starting ones. In between, a subscription adds up coin gains. Quests have no stored start
 * and are reported as they stand at End.
 */
#include "runner/progress_watch.h"

#include "progression/achievement_data.h"
#include "progression/achievement_manager.h"
#include "progression/daily_quest_manager.h"
#include "progression/lives.h"
#include "progression/money_manager.h"

namespace {
// Without a Lives object the count reads as full.
int LivesNow() {
    Lives* lives = Lives::Instance();
    return lives ? lives->Available() : Lives::LIVES_MAX;
}
bool CompletedNow(AchievementsName name) {
    AchievementManager* manager = AchievementManager::Instance();
    return manager && manager->IsCompleted(name);
}
}  // namespace

void ProgressWatch::Begin() {
    m_coins = MoneyManager::Currency();
    m_lives = LivesNow();
    m_earned = 0;
    for (int i = 0; i < kAchievementCount; ++i) {
        const auto name = static_cast<AchievementsName>(i);
        m_achievements[static_cast<std::size_t>(i)] = AchievementManager::Progress(name);
        m_completed[static_cast<std::size_t>(i)] = CompletedNow(name);
    }
    // The handler writes through this, so the watch must not move while it is subscribed.
    m_coinChanges = MoneyManager::OnRegisteredChange().Subscribe([this](std::int32_t amount) {
        // Spending is left out: changes of +50, -30 and +20 give 70 earned, though the balance
        // rose by 40.
        if (amount > 0) m_earned += amount;
    });
}

void ProgressWatch::End(MatchReport& report) const {
    report.coins = {m_coins, MoneyManager::Currency(), m_earned};
    report.lives = {m_lives, LivesNow()};
    report.quests.clear();
    if (DailyQuestManager* quests = DailyQuestManager::Instance())
        for (const DailyQuest& quest : quests->DailyQuests())
            report.quests.push_back({std::string(DailyQuestTypeName(quest.QuestType())), quest.CurrProgress(),
                                     quest.NeedProgress(), quest.IsRewardClaimed()});
    report.achievements.clear();
    for (int i = 0; i < kAchievementCount; ++i) {
        const auto name = static_cast<AchievementsName>(i);
        const std::int32_t progress = AchievementManager::Progress(name);
        const bool completed = CompletedNow(name);
        // Both values must be unchanged to leave an achievement out, so a flip of the completed
        // flag alone is still reported.
        if (progress == m_achievements[static_cast<std::size_t>(i)] && completed == m_completed[static_cast<std::size_t>(i)])
            continue;
        report.achievements.push_back(
            {std::string(AchievementNameText(name)), progress, AchievementDataOf(name)->needProgress, completed});
    }
}
