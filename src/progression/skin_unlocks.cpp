/*
 * Ties the skin catalogue to the condition reports and to the achievements. ListenToAchievements
 * leaves one action per locked skin with SkinAchievement, which runs it when a report meets the
 * condition; ReportUnlock is a separate call that advances the achievements.
 */
#include "progression/skin_unlocks.h"

#include "config/config_skins.h"
#include "config/static_data.h"
#include "engine/core/log.h"
#include "progression/achievement_manager.h"
#include "progression/skin_achievement.h"

int SkinUnlocks::ListenToAchievements(std::function<void(std::int32_t)> onUnlocked) {
    const auto skins = StaticData::Skins();
    if (!skins) return 0;
    int linked = 0;
    for (std::int32_t i = 0; i < skins->ItemsTotal(); ++i) {
        const ConfigSkins::Item& item = skins->GetItem(i);
        if (item.lockType != ConfigSkins::LockType::Achievement || skins->IsItemAvailable(i)) continue;
        const SkinAchievement::Condition condition{item.achievement.type,
                                                   item.achievement.paramX, item.achievement.paramY};
        // Runs long after this loop, so it keeps the index and fetches the catalogue again. The
        // unlock comes before the callback, which can then rely on the skin being owned.
        SkinAchievement::Subscribe(condition, [i, onUnlocked] {
            if (const auto catalogue = StaticData::Skins()) catalogue->UnlockItem(i);
            if (onUnlocked) onUnlocked(i);
        });
        ++linked;
    }
    engine::Log::Debug("{} locked skins are now linked to the achievement system.", linked);
    return linked;
}

void SkinUnlocks::ReportUnlock(std::int32_t index) {
    AchievementManager::UpdateAchievementProgress(AchievementsName::new_look, 1);
    if (index == ConfigSkins::JUDGMENT_DAY_SKIN_INDEX)
        AchievementManager::UpdateAchievementProgress(AchievementsName::judgment_day, 1);
    // The catalogue must already hold the new unlock when this is called, or the last skin would
    // not complete the set.
    const auto skins = StaticData::Skins();
    if (skins && skins->IsAllItemsAvailable())
        AchievementManager::UpdateAchievementProgress(AchievementsName::shopping_la_king, 1);
}
