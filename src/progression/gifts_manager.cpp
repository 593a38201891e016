/*
 * Moves the gift event through its stages, all held in persisted values: SetGifts counts up to the
 * maximum and unlocks the skin, NeedShowWindow tells when the popup is due, and SetComplete closes
 * the event, after which SetGifts changes nothing.
 */
#include "progression/gifts_manager.h"

#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "progression/achievement_manager.h"

#include <algorithm>

std::int32_t GiftsManager::Gifts() { return PersistedKeys::gifts.Get(); }

void GiftsManager::SetGifts(std::int32_t value) {
    if (SaveSantaComplete()) return;
    value = std::max(0, value);
    if (value >= MaxGifts) {
        if (const auto skins = StaticData::Skins()) skins->UnlockItem(ConfigSkins::EVENT_SKIN_INDEX);
        value = MaxGifts;
    }
    PersistedKeys::gifts.Set(value);
}

bool GiftsManager::SaveSantaComplete() { return PersistedKeys::save_santa_complete.Get() == 1; }

void GiftsManager::SetComplete() {
    PersistedKeys::save_santa_complete.Set(1);
    PersistedKeys::save_santa_complete_popup_showed.Set(1);
}

bool GiftsManager::NeedShowWindow() {
    if (PersistedKeys::save_santa_complete_popup_showed.Get() == 1) return false;
    // Complete, but the popup flag is not set: the popup is due only if the skin is available, and
    // missing skin data means no.
    if (SaveSantaComplete()) {
        const auto skins = StaticData::Skins();
        return skins && skins->IsItemAvailable(ConfigSkins::EVENT_SKIN_INDEX);
    }
    return Gifts() >= MaxGifts;
}

void GiftsManager::Check() {
    if (SaveSantaComplete()) AchievementManager::UpdateAchievementProgress(AchievementsName::save_christmas, 1);
}
