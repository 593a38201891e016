/*
 * Reads and writes the achievement profile as a whole: UnlockAchievement loads it, changes or adds
 * one entry and saves it again, with no copy kept in memory.
 */
#include "progression/local_game_service.h"

#include "core/data_archive.h"
#include "core/data_saver.h"

void LocalGameServiceAchievement::Serialize(DataArchive& a) {
    a.Field("id", id);
    a.Field("completed", completed);
}

void LocalGameServiceProfile::Serialize(DataArchive& a) { a.Field("achievements", achievements); }

// The pointer leads into `achievements`, so it lasts only while this profile lives and the vector
// is unchanged.
const LocalGameServiceAchievement* LocalGameServiceProfile::Find(const std::string& id) const {
    for (const LocalGameServiceAchievement& entry : achievements)
        if (entry.id == id) return &entry;
    return nullptr;
}

void LocalGameService::UnlockAchievement(const std::string& id) {
    LocalGameServiceProfile profile = LoadAchievements();
    for (LocalGameServiceAchievement& entry : profile.achievements)
        if (entry.id == id) {
            entry.completed = true;
            DataSaver::SaveData(profile, kFileName);
            return;
        }
    // Reached only when the id has no entry yet.
    profile.achievements.push_back({id, true});
    DataSaver::SaveData(profile, kFileName);
}

LocalGameServiceProfile LocalGameService::LoadAchievements() {
    return DataSaver::LoadData<LocalGameServiceProfile>(kFileName).value_or(LocalGameServiceProfile{});
}
