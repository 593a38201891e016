/*
 * Keeps the score in two places, offline and loaded, and picks by the sign-in state which one is
 * read and written. SignIn asks the local service; PollAuthState then records the outcome, raises
 * the status event and, if the score is not loaded yet, starts the load that merges the two. After
 * that load SetScore reports straight to the leaderboard, until a recorded sign-out clears the
 * load flags. Achievement requests made before the first sign-in wait in a queue that a successful
 * SignIn answers.
 */
#include "services/game_service_client.h"

#include "core/obfuscator_utility.h"
#include "core/persisted_keys.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "services/game_service_ids.h"

GameServiceClient::Hooks& GameServiceClient::hooks() {
    static Hooks hooks;
    return hooks;
}

GameServiceClient::GameServiceClient(std::shared_ptr<LocalGameService> service) : m_service(std::move(service)) {}

std::int64_t GameServiceClient::Offline() const { return ObfuscatorUtility::StringToLong(m_offlineScore, this); }
std::int64_t GameServiceClient::Loaded() const { return ObfuscatorUtility::StringToLong(m_loadedScore, this); }
void GameServiceClient::SetOffline(std::int64_t value) { m_offlineScore = ObfuscatorUtility::LongToString(value, this); }
void GameServiceClient::SetLoaded(std::int64_t value) { m_loadedScore = ObfuscatorUtility::LongToString(value, this); }

void GameServiceClient::Start() {
    if (needDebugLog) engine::Log::Debug("Game service: local profile at {}", LocalGameService::DefaultFile().string());
    const auto was = WasSignedIn();
    // Nothing recorded counts as a yes: a first run signs in, and only a stored false prevents the
    // attempt.
    if (!was || *was) SignIn();
}

std::optional<bool> GameServiceClient::WasSignedIn() {
    if (!m_wasSignedInRead) {
        m_wasSignedInRead = true;
        if (PersistedKeys::GPG_WasSignedIn.IsSet()) m_wasSignedIn = PersistedKeys::GPG_WasSignedIn.Get();
    }
    return m_wasSignedIn;
}

void GameServiceClient::SetWasSignedIn(std::optional<bool> value) {
    // Reading the old value first also marks the stored one as read, so a later WasSignedIn cannot
    // put it over the value set here.
    const auto previous = WasSignedIn();
    if (!value) {
        m_wasSignedIn.reset();
        engine::Prefs::DeleteKey(PersistedKeys::GPG_WasSignedIn.key.key);
        m_onSignedInStatus.Invoke(false);
        return;
    }
    if (!*value && previous.value_or(false)) {
        // The next sign-in loads the score again.
        didRequestScoreLoading = false;
        didLoadScores = false;
    }
    m_wasSignedIn = value;
    // PollAuthState comes through here on every poll, so the preferences are written only on a
    // change, while the event below is raised each time.
    if (previous != value) {
        PersistedKeys::GPG_WasSignedIn.Set(*value);
        engine::Prefs::Save();
    }
    m_onSignedInStatus.Invoke(*value);
}

void GameServiceClient::PollAuthState() {
    SetWasSignedIn(IsSignedInNow());
    if (IsSignedInNow() && !didLoadScores && !didRequestScoreLoading) LoadScores();
}

std::int64_t GameServiceClient::Score() const {
    return IsSignedInNow() && didLoadScores ? Loaded() : Offline();
}

void GameServiceClient::SetScore(std::int64_t value) {
    if (!IsSignedInNow()) {
        SetOffline(value);
        return;
    }
    if (didLoadScores) {
        SetLoaded(value);
        m_service->ReportScore(GameServiceIds::Current().leaderboard, value);
        return;
    }
    // The value is parked as the offline score so that LoadScores adds it in: with 200 on the
    // board and 50 set here, the loaded score becomes 250.
    SetOffline(value);
    LoadScores();
}

void GameServiceClient::LoadScores() {
    if (didRequestScoreLoading) return;
    didRequestScoreLoading = true;
    // The local service answers at once; a service that is not signed in has no answer.
    if (!IsSignedInNow() || didLoadScores) {
        // The flag is given back; otherwise PollAuthState would see a request still open after the
        // next sign-in and not load.
        didRequestScoreLoading = false;
        return;
    }
    const std::string& board = GameServiceIds::Current().leaderboard;
    const std::int64_t total = Offline() + m_service->PlayerScore(board).value_or(0);
    // Emptied so that a later load cannot add the same points twice: 30 offline and 200 on the
    // board give 230, and the next load finds 230 plus 0.
    SetOffline(0);
    SetLoaded(total);
    m_service->ReportScore(board, total);
    didLoadScores = true;
    if (hooks().scoreLoaded) hooks().scoreLoaded(total);
}

void GameServiceClient::SignIn() {
    const bool signedIn = m_service->Authenticate(PersistedKeys::Player_Nickname.Get());
    if (!signedIn) engine::Log::Warning("Game service: sign-in to the local profile failed");
    if (signedIn) AnswerWaitingAchievementRequests();
}

void GameServiceClient::ShowLeaderboardsUI() {
    if (!IsSignedInNow()) SignIn();
    if (IsSignedInNow() && hooks().showLeaderboardView) hooks().showLeaderboardView();
}

void GameServiceClient::ShowAchievementUI() {
    if (!IsSignedInNow()) SignIn();
    if (IsSignedInNow() && hooks().showAchievementsView) hooks().showAchievementsView();
}

void GameServiceClient::UnlockAchievement(const std::string& id) { m_service->ReportProgress(id, 100.0); }

void GameServiceClient::SetAchievementProgress(const std::string& id, int progress) {
    // Our achievements are all simple: a step counts only once it completes one.
    m_service->ReportProgress(id, progress);
}

void GameServiceClient::LoadAchievementProgress(std::function<void(const std::vector<SocialAchievement>&)> callback) {
    const auto was = WasSignedIn();
    // After a recorded failure or sign-out the callback is dropped, not queued, so the caller gets
    // no answer.
    if (was && !*was) return;
    if (!callback) return;
    if (IsSignedInNow()) {
        callback(m_service->Achievements());
        return;
    }
    // Asked before the start-up sign-in: answered once it is done.
    m_waitingForAchievements.push_back(std::move(callback));
}

void GameServiceClient::AnswerWaitingAchievementRequests() {
    // The queue is moved out first, so a callback that asks again cannot change the list being
    // walked.
    auto waiting = std::move(m_waitingForAchievements);
    m_waitingForAchievements.clear();
    const auto list = m_service->Achievements();
    for (auto& callback : waiting) callback(list);
}
