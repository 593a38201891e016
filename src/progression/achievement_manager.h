#pragma once
// The seventeen achievements. Gameplay, screens and the economy report a step to add or a value
// to set; an achievement whose progress reaches its target unlocks once, here and on the game
// service. The progress is kept in "achieveData", written when the game is paused or quits; at
// start the game service's completed flags are taken over (they can also clear a local one).
//
// Reports are static and also counted without a manager in the scene (ReportedProgress), so a
// match tested alone can be checked; they reach the achievements only through a live manager.
#include "progression/achievements_name.h"

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class DataArchive;

/// One achievement's state, as stored.
struct AchievementInfo {
    AchievementsName achieveName = AchievementsName::key_to_the_city;
    std::int32_t currProgress = 0;
    bool isCompleted = false;
    void Serialize(DataArchive& a);
};

/// What "achieveData" holds. Reading rejects an unknown name, a name twice and negative progress.
struct AchievementInfoObject {
    std::vector<AchievementInfo> info;
    void Serialize(DataArchive& a);
};

class AchievementManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AchievementManager";

    /// The first manager created that is still alive; nullptr when there is none.
    static AchievementManager* Instance();

    /// Adds `progress` to the achievement's progress; nothing once it is complete.
    static void UpdateAchievementProgress(AchievementsName achieveId, std::int32_t progress);
    /// Sets the achievement's progress; nothing once it is complete.
    static void SetAchievementProgress(AchievementsName achieveId, std::int32_t progress);

    /// The live manager's progress, else what was reported since the last reset.
    static std::int32_t Progress(AchievementsName achieveId);
    /// Reports since the last reset, whether or not a manager took them (adds; a set replaces).
    static std::int32_t ReportedProgress(AchievementsName achieveId);
    static void ResetProgress();

    const std::map<AchievementsName, AchievementInfo>& Achievements() const { return _achievements; }
    bool IsCompleted(AchievementsName achieveId) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    /// Writes the table to "achieveData".
    void Save() const;

private:
    void Add(AchievementsName achieveId, std::int32_t progress, bool set);
    void CheckAchievement(AchievementInfo& info);
    void TakeOverServiceFlags();

    std::map<AchievementsName, AchievementInfo> _achievements;
    engine::Subscription m_skinUnlocked;
    /// The first manager created; a weak reference, so a destroyed one is never used.
    static inline engine::Ref<AchievementManager> _instance;
    static inline std::array<std::int32_t, kAchievementCount> s_reported{};
};
