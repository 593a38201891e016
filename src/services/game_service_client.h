#pragma once
// The game's game-service client over the local game service: sign-in to the local profile, the
// rating score and its leaderboard, achievements and the two views.
//
// Points earned while signed out are kept as the offline score for the run; the first time the
// leaderboard score is loaded after a sign-in they are added to the player's entry, and the sum is
// reported. Both scores are held in memory only, in ObfuscatorUtility's disguised form.
#include "services/isocial.h"
#include "services/local_game_service.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GameServiceClient final : public ISocial {
public:
    /// Hooks to the parts of the game above the services (filled by whoever assembles the game).
    struct Hooks {
        /// The leaderboard score was loaded: the skin condition and the rating achievement.
        std::function<void(std::int64_t total)> scoreLoaded;
        std::function<void()> showLeaderboardView;
        std::function<void()> showAchievementsView;
    };
    static Hooks& hooks();

    explicit GameServiceClient(std::shared_ptr<LocalGameService> service = std::make_shared<LocalGameService>());

    bool needDebugLog = false;
    bool didRequestScoreLoading = false;
    bool didLoadScores = false;

    /// Configures the client and signs in unless the last attempt failed or ended.
    void Start();
    /// One frame of polling the sign-in state (while UpdateAuthStateEveryFrame).
    void PollAuthState();

    std::optional<bool> WasSignedIn();
    void SetWasSignedIn(std::optional<bool> value);
    bool IsSignedInNow() const { return m_service->IsAuthenticated(); }
    LocalGameService& service() { return *m_service; }

    std::int64_t Score() const override;
    void SetScore(std::int64_t value) override;
    bool UpdateAuthStateEveryFrame() const override { return m_updateAuthStateEveryFrame; }
    void SetUpdateAuthStateEveryFrame(bool value) override { m_updateAuthStateEveryFrame = value; }
    engine::Event<bool>& OnSignedInStatus() override { return m_onSignedInStatus; }
    void SignIn() override;
    void ShowLeaderboardsUI() override;
    void ShowAchievementUI() override;
    void UnlockAchievement(const std::string& id) override;
    void SetAchievementProgress(const std::string& id, int progress) override;
    void LoadAchievementProgress(std::function<void(const std::vector<SocialAchievement>&)> callback) override;

private:
    void LoadScores();
    void AnswerWaitingAchievementRequests();
    std::int64_t Offline() const;
    std::int64_t Loaded() const;
    void SetOffline(std::int64_t value);
    void SetLoaded(std::int64_t value);

    std::shared_ptr<LocalGameService> m_service;
    std::string m_offlineScore;
    std::string m_loadedScore;
    bool m_wasSignedInRead = false;
    std::optional<bool> m_wasSignedIn;
    bool m_updateAuthStateEveryFrame = false;
    engine::Event<bool> m_onSignedInStatus;
    std::vector<std::function<void(const std::vector<SocialAchievement>&)>> m_waitingForAchievements;
};
