/*
 * Counts progress towards achievements, unlocks those that reach their target and stores the
 * result. A static report goes first into a shared tally and then, if a manager is live, through
 * Add to CheckAchievement, which compares the progress with the table's target. Awake claims the
 * shared instance; Start fills the map that Add works on, from the stored file or from zero, and
 * then asks the game service for its flags. The instance saves the map when focus is lost and on
 * quitting.
 */
#include "progression/achievement_manager.h"

#include "config/config_levels.h"
#include "config/config_skins.h"
#include "config/static_data.h"
#include "core/data_archive.h"
#include "core/data_saver.h"
#include "core/game_constants.h"
#include "core/persisted_keys.h"
#include "engine/core/log.h"
#include "progression/achievement_data.h"
#include "progression/skin_unlocks.h"
#include "services/game_service_ids.h"
#include "services/isocial.h"
#include "services/social_controller.h"

#include <algorithm>
#include <string>

void AchievementInfo::Serialize(DataArchive& a) {
    a.Field("achieveName", achieveName);
    a.Field("currProgress", currProgress);
    a.Field("isCompleted", isCompleted);
    if (a.isWriting()) return;
    // AchievementInfoObject uses this name as an array index with no further test, so a value
    // outside the table has to be refused here.
    if (!AchievementDataOf(achieveName))
        throw DataArchiveError("achieveName: " + std::to_string(static_cast<int>(achieveName)) + " is not an achievement");
    if (currProgress < 0) throw DataArchiveError("currProgress: negative progress");
}

void AchievementInfoObject::Serialize(DataArchive& a) {
    a.Field("info", info);
    if (a.isWriting()) return;
    // The first row of an achievement sets its flag and a second one finds it set. Without this
    // check Start would let the later row overwrite the earlier one.
    std::array<bool, kAchievementCount> seen{};
    for (const AchievementInfo& entry : info) {
        bool& was = seen[static_cast<std::size_t>(entry.achieveName)];
        if (was) throw DataArchiveError("info: " + std::string(AchievementNameText(entry.achieveName)) + " twice");
        was = true;
    }
}

AchievementManager* AchievementManager::Instance() {
    AchievementManager* live = _instance.Get();
    // A manager already marked for destruction counts as absent, so reports do not go to it and a
    // new one can take its place in Awake.
    return live && !live->isDestroyPending() ? live : nullptr;
}

void AchievementManager::UpdateAchievementProgress(AchievementsName achieveId, std::int32_t progress) {
    // Drops an unknown value before it can index s_reported, which has one slot per achievement.
    if (!AchievementDataOf(achieveId)) return;
    // The tally takes no notice of completion. If ogre counts from zero to its target of 50 and 3
    // more are reported, the tally reads 53 while the manager's progress stays at 50.
    s_reported[static_cast<std::size_t>(achieveId)] += progress;
    if (AchievementManager* manager = Instance()) manager->Add(achieveId, progress, false);
}

void AchievementManager::SetAchievementProgress(AchievementsName achieveId, std::int32_t progress) {
    if (!AchievementDataOf(achieveId)) return;
    // Replaces what was added before: adds of 2 and 3 followed by a set to 4 leave 4.
    s_reported[static_cast<std::size_t>(achieveId)] = progress;
    if (AchievementManager* manager = Instance()) manager->Add(achieveId, progress, true);
}

std::int32_t AchievementManager::Progress(AchievementsName achieveId) {
    // The manager's count is preferred because it includes progress loaded from the file, which
    // the tally does not.
    if (AchievementManager* manager = Instance()) {
        const auto it = manager->_achievements.find(achieveId);
        return it == manager->_achievements.end() ? 0 : it->second.currProgress;
    }
    return ReportedProgress(achieveId);
}

std::int32_t AchievementManager::ReportedProgress(AchievementsName achieveId) {
    return AchievementDataOf(achieveId) ? s_reported[static_cast<std::size_t>(achieveId)] : 0;
}

// Clears the tally alone; the manager's map and the stored file keep their progress.
void AchievementManager::ResetProgress() { s_reported.fill(0); }

bool AchievementManager::IsCompleted(AchievementsName achieveId) const {
    const auto it = _achievements.find(achieveId);
    return it != _achievements.end() && it->second.isCompleted;
}

void AchievementManager::Add(AchievementsName achieveId, std::int32_t progress, bool set) {
    const auto it = _achievements.find(achieveId);
    // A report for a completed achievement or one without an entry is dropped, so a set cannot
    // lower the progress of a finished one.
    if (it == _achievements.end() || it->second.isCompleted) return;
    AchievementInfo& info = it->second;
    const std::string_view name = AchievementNameText(achieveId);
    if (set) {
        info.currProgress = progress;
        engine::Log::Debug("set progress achieve {}", name);
    } else {
        // Saturating: a long-lived counter must not wrap round to a negative value.
        const std::int64_t sum = std::int64_t{info.currProgress} + progress;
        // For example, 2147483640 plus 10 is 2147483650 in 64 bits and is stored as 2147483647.
        info.currProgress = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
        engine::Log::Debug("increase progress achieve {}", name);
    }
    CheckAchievement(info);
}

void AchievementManager::CheckAchievement(AchievementInfo& info) {
    const AchievementData* data = AchievementDataOf(info.achieveName);
    // Progress may jump past the target: a set to 1200 completes swine_prince, whose target is
    // 1000. The isCompleted test keeps the service from being told again.
    if (!data || info.isCompleted || info.currProgress < data->needProgress) return;
    engine::Log::Debug("new achieve {}", AchievementNameText(info.achieveName));
    // The game service keeps its own list: it hears of each completion once.
    if (ISocial* social = SocialController::Social())
        if (const auto id = GameServiceIds::Current().AchievementId(std::string(AchievementNameText(info.achieveName))))
            social->UnlockAchievement(*id);
    // Set even when there is no social service or no id for this achievement, so the local unlock
    // does not depend on either.
    info.isCompleted = true;
}

// The first manager created becomes the instance as it is created, so reports from other
// components' Start already reach it.
void AchievementManager::Awake() {
    if (Instance()) return;
    _instance = engine::Ref<AchievementManager>(this);
    // Subscribed after the early return above, so a second manager does not report the same skin
    // unlock again.
    m_skinUnlocked = ConfigSkins::OnItemUnlocked().Subscribe([](std::int32_t index) { SkinUnlocks::ReportUnlock(index); });
}

void AchievementManager::Start() {
    // A manager that did not become the instance loads nothing, and its map stays empty.
    if (_instance.Get() != this) return;
    // An unreadable file was reported and set aside by the file store; it reads as a first start.
    const std::optional<AchievementInfoObject> stored =
        DataSaver::LoadData<AchievementInfoObject>(GameConstants::achieveDataFileName);
    if (stored) {
        for (const AchievementInfo& entry : stored->info) {
            auto [it, added] = _achievements.try_emplace(entry.achieveName, entry);
            if (!added) {
                it->second.currProgress = entry.currProgress;
                it->second.isCompleted = entry.isCompleted;
            }
        }
        // Entries a file from an older version lacks start from nothing.
        for (int i = 0; i < kAchievementCount; ++i) {
            const auto name = static_cast<AchievementsName>(i);
            // try_emplace leaves the loaded entries as they are and fills just the gaps.
            _achievements.try_emplace(name, AchievementInfo{name, 0, false});
        }
    } else {
        for (int i = 0; i < kAchievementCount; ++i) {
            const auto name = static_cast<AchievementsName>(i);
            _achievements.try_emplace(name, AchievementInfo{name, 0, false});
        }
        const auto levels = StaticData::Levels();
        // With no stored file, these two start from the player's present state. A CurrentIndex of
        // 9 sets 10, which meets the anniversary target and unlocks it at once; without level data
        // the value is 1. Calling Add directly leaves the reported tally untouched.
        Add(AchievementsName::anniversary, levels ? levels->CurrentIndex() + 1 : 1, true);
        Add(AchievementsName::scrooge_mcpig, PersistedKeys::coin.Get(), true);
    }
    // Comes after the map is filled, because the callback updates existing entries and adds none.
    TakeOverServiceFlags();
}

void AchievementManager::TakeOverServiceFlags() {
    ISocial* social = SocialController::Social();
    if (!social) return;
    // The service's word on what is completed stands (answered once it has signed in).
    engine::Ref<AchievementManager> self(this);
    // The answer can arrive after this manager is gone, so the callback holds a weak reference and
    // gives up when it is empty. It changes the flag and leaves currProgress alone; a cleared flag
    // lets Add take reports for that achievement again.
    social->LoadAchievementProgress([self](const std::vector<SocialAchievement>& known) {
        AchievementManager* manager = self.Get();
        if (!manager) return;
        const GameServiceIds& ids = GameServiceIds::Current();
        for (const SocialAchievement& entry : known)
            for (auto& [name, info] : manager->_achievements)
                if (ids.AchievementId(std::string(AchievementNameText(name))) == entry.id) info.isCompleted = entry.completed;
    });
}

void AchievementManager::Save() const {
    AchievementInfoObject stored;
    for (const auto& [name, info] : _achievements) stored.info.push_back(info);
    DataSaver::SaveData(stored, GameConstants::achieveDataFileName);
}

void AchievementManager::OnApplicationFocus(bool hasFocus) {
    // The instance check protects the file: a second manager has an empty map, and saving it would
    // replace the stored progress with nothing.
    if (!hasFocus && _instance.Get() == this) Save();
}

void AchievementManager::OnApplicationQuit() {
    if (_instance.Get() == this) Save();
}

void AchievementManager::OnDestroy() {
    m_skinUnlocked = {};
    // A duplicate being destroyed must not clear the reference to the manager in use. When the
    // instance itself goes, this frees the place for the next Awake.
    if (_instance.Get() == this) _instance = {};
}
