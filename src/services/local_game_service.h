#pragma once
// The game service we ship: a local profile in <data folder>/game_service.json with the player's
// leaderboard (their best scores, each with the date it was reached) and the achievements
// unlocked, each with its date. Nothing is sent anywhere. Signing in opens (or creates) the
// profile; it fails only when the data folder cannot hold it.
//
// The file is replaced atomically. One that cannot be read is reported with its name and what is
// wrong, set aside (game_service.json.corrupt-<time>) and never overwritten; a fresh profile
// starts. A write that fails (full disk, read-only folder) is logged once; play goes on with the
// profile in memory.
#include "services/isocial.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct LeaderboardEntry {
    std::int64_t score = 0;
    /// Unix seconds.
    std::int64_t date = 0;
};

class LocalGameService {
public:
    static constexpr const char* FILE_NAME = "game_service.json";
    /// Scores kept per leaderboard.
    static constexpr std::size_t MAX_ENTRIES = 10;

    using Clock = std::function<std::int64_t()>;

    explicit LocalGameService(std::filesystem::path file = DefaultFile(), Clock clock = {});
    static std::filesystem::path DefaultFile();

    /// Opens the profile under this name; false when it cannot be kept in the data folder.
    bool Authenticate(const std::string& playerName);
    void SignOut();
    bool IsAuthenticated() const { return m_signedIn; }
    const std::string& playerName() const { return m_playerName; }

    /// The player's entry on the leaderboard (their best score), if any.
    std::optional<std::int64_t> PlayerScore(const std::string& leaderboardId) const;
    /// Keeps the score with today's date among the best; a score already listed is not repeated.
    bool ReportScore(const std::string& leaderboardId, std::int64_t score);
    /// Best first; equal scores keep the earlier date first.
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId) const;

    /// Progress in percent; 100 or more unlocks (once, keeping the first date).
    bool ReportProgress(const std::string& achievementId, double percent);
    std::vector<SocialAchievement> Achievements() const;

    /// The profile as stored (tests).
    std::string ToJson() const;

private:
    void Load();
    bool Save();
    std::int64_t Now() const;

    std::filesystem::path m_file;
    Clock m_clock;
    bool m_loaded = false;
    bool m_signedIn = false;
    bool m_mustNotOverwrite = false;
    bool m_saveFailing = false;
    std::string m_playerName;
    std::map<std::string, std::vector<LeaderboardEntry>> m_leaderboards;
    std::map<std::string, SocialAchievement> m_achievements;
};
