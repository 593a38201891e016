#pragma once
// The game's interface to a game service: one rating score on one leaderboard, achievements, and
// the service's own views of both. Answers arrive on the main thread.
#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// One achievement as the service knows it.
struct SocialAchievement {
    std::string id;
    bool completed = false;
    /// Unix seconds of the unlock; 0 while locked.
    std::int64_t unlockedAt = 0;
};

class ISocial {
public:
    virtual ~ISocial() = default;

    /// The rating score: battle-royale plus time-mode points.
    virtual std::int64_t Score() const = 0;
    virtual void SetScore(std::int64_t value) = 0;
    virtual bool UpdateAuthStateEveryFrame() const = 0;
    virtual void SetUpdateAuthStateEveryFrame(bool value) = 0;
    /// Raised whenever the sign-in state is set.
    virtual engine::Event<bool>& OnSignedInStatus() = 0;

    virtual void SignIn() = 0;
    virtual void ShowLeaderboardsUI() = 0;
    virtual void ShowAchievementUI() = 0;
    /// Reports full progress for the achievement with this service identifier.
    virtual void UnlockAchievement(const std::string& id) = 0;
    /// Adds steps to an incremental achievement.
    virtual void SetAchievementProgress(const std::string& id, int progress) = 0;
    virtual void LoadAchievementProgress(std::function<void(const std::vector<SocialAchievement>&)> callback) = 0;
};
