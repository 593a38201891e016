/*
 * Keeps the player's profile (name, leaderboards, achievements) in memory and mirrors it to one
 * JSON file. Authenticate has to come first: it loads the file and, for a new name or a missing
 * file, must store the profile before it signs in. ReportScore and ReportProgress refuse while
 * signed out and save the whole profile after a change. The queries do not load anything
 * themselves. A file that cannot be read is moved aside; if even that fails, saving and signing in
 * are refused.
 */
#include "services/local_game_service.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;
using nlohmann::json;

LocalGameService::LocalGameService(fs::path file, Clock clock) : m_file(std::move(file)), m_clock(std::move(clock)) {}

fs::path LocalGameService::DefaultFile() { return engine::Files::DataFolder() / FILE_NAME; }

std::int64_t LocalGameService::Now() const {
    if (m_clock) return m_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {
// Sections may be missing, but one of the wrong type fails the whole profile. The outputs are
// filled along the way and can be half done on failure, so the caller must pass throwaway ones.
// Keys are tested with contains first, because operator[] on a const json is undefined for a
// missing key.
bool ParseProfile(const json& root, std::string& name, std::map<std::string, std::vector<LeaderboardEntry>>& boards,
                  std::map<std::string, SocialAchievement>& achievements, std::string& error) {
    if (!root.is_object()) return (error = "expected an object", false);
    if (root.contains("player")) {
        if (!root["player"].is_string()) return (error = "player: expected a text", false);
        name = root["player"].get<std::string>();
    }
    if (root.contains("leaderboards")) {
        if (!root["leaderboards"].is_object()) return (error = "leaderboards: expected an object", false);
        for (const auto& [id, list] : root["leaderboards"].items()) {
            if (!list.is_array()) return (error = "leaderboards." + id + ": expected an array", false);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const json& e = list[i];
                const std::string where = "leaderboards." + id + "[" + std::to_string(i) + "]";
                if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() ||
                    !e.contains("date") || !e["date"].is_number_integer())
                    return (error = where + ": expected {score, date} as integers", false);
                boards[id].push_back({e["score"].get<std::int64_t>(), e["date"].get<std::int64_t>()});
            }
        }
    }
    if (root.contains("achievements")) {
        if (!root["achievements"].is_object()) return (error = "achievements: expected an object", false);
        for (const auto& [id, a] : root["achievements"].items()) {
            if (!a.is_object() || !a.contains("unlockedAt") || !a["unlockedAt"].is_number_integer())
                return (error = "achievements." + id + ": expected {unlockedAt} as an integer", false);
            // Being in the file is what marks an achievement as completed; ToJson writes no
            // others.
            achievements[id] = {id, true, a["unlockedAt"].get<std::int64_t>()};
        }
    }
    return true;
}

void SortBoard(std::vector<LeaderboardEntry>& board) {
    std::stable_sort(board.begin(), board.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        // Highest score first, then the earlier date: 50 on day 9, 70 on day 8 and 50 on day 3
        // become 70, 50 (day 3), 50 (day 9). PlayerScore relies on this order when it takes the
        // front.
        return a.score != b.score ? a.score > b.score : a.date < b.date;
    });
    if (board.size() > LocalGameService::MAX_ENTRIES) board.resize(LocalGameService::MAX_ENTRIES);
}
}  // namespace

void LocalGameService::Load() {
    if (m_loaded) return;
    // Set before any work, so a failed load is not repeated at the next sign-in.
    m_loaded = true;
    std::error_code ec;
    if (!fs::exists(m_file, ec)) return;
    std::string error;
    const auto text = engine::Files::ReadAll(m_file, &error);
    if (text) {
        const json root = json::parse(*text, nullptr, false);
        // The profile is read into locals and moved to the members only when whole, so a broken
        // file leaves nothing half read.
        std::string name;
        std::map<std::string, std::vector<LeaderboardEntry>> boards;
        std::map<std::string, SocialAchievement> achievements;
        if (root.is_discarded())
            error = "not valid JSON";
        else if (ParseProfile(root, name, boards, achievements, error)) {
            m_playerName = std::move(name);
            for (auto& [id, board] : boards) SortBoard(board);
            m_leaderboards = std::move(boards);
            m_achievements = std::move(achievements);
            return;
        }
    }
    std::string asideError;
    const auto aside = engine::Files::SetAside(m_file, &asideError);
    // If the file could not be moved away, writing would destroy the only copy of it, so Save and
    // Authenticate both refuse from here on.
    m_mustNotOverwrite = !aside;
    engine::Log::Problem(engine::LogLevel::Error, "{}: {}; the game-service profile starts afresh ({})", m_file.string(),
                         error, aside ? "the file is kept as " + aside->filename().string() : asideError);
}

std::string LocalGameService::ToJson() const {
    json root;
    root["player"] = m_playerName;
    // Set even when there are no boards: the section must be written as an object, since
    // ParseProfile would refuse a null.
    root["leaderboards"] = json::object();
    for (const auto& [id, board] : m_leaderboards) {
        json list = json::array();
        for (const LeaderboardEntry& e : board) list.push_back({{"score", e.score}, {"date", e.date}});
        root["leaderboards"][id] = std::move(list);
    }
    root["achievements"] = json::object();
    for (const auto& [id, a] : m_achievements)
        if (a.completed) root["achievements"][id] = {{"unlockedAt", a.unlockedAt}};
    // The replace handler swaps invalid UTF-8, for example in a player name, for a replacement
    // character, where the default handler would throw.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool LocalGameService::Save() {
    if (m_mustNotOverwrite) return false;
    std::string why;
    if (engine::Files::CreateFolder(m_file.parent_path(), &why) && engine::Files::WriteAtomic(m_file, ToJson(), &why)) {
        m_saveFailing = false;
        return true;
    }
    // Logged once per run of failures; a save that works clears the flag.
    if (!m_saveFailing) engine::Log::Warning("Game service: the profile is not kept ({}: {}); play goes on", m_file.string(), why);
    m_saveFailing = true;
    return false;
}

bool LocalGameService::Authenticate(const std::string& playerName) {
    Load();
    if (m_mustNotOverwrite) {
        m_signedIn = false;
        return false;
    }
    if (m_playerName != playerName || !fs::exists(m_file)) {
        m_playerName = playerName;
        if (!Save()) {
            m_signedIn = false;
            return false;
        }
    }
    m_signedIn = true;
    return true;
}

void LocalGameService::SignOut() { m_signedIn = false; }

std::optional<std::int64_t> LocalGameService::PlayerScore(const std::string& leaderboardId) const {
    const auto it = m_leaderboards.find(leaderboardId);
    if (it == m_leaderboards.end() || it->second.empty()) return std::nullopt;
    return it->second.front().score;
}

bool LocalGameService::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    if (!m_signedIn) return false;
    // Nothing earned is no score to list.
    if (score <= 0) return true;
    std::vector<LeaderboardEntry>& board = m_leaderboards[leaderboardId];
    // An equal score is listed once, with its first date. The client reports its total after each
    // load, and an unchanged total therefore adds no new entry.
    if (std::any_of(board.begin(), board.end(), [&](const auto& e) { return e.score == score; })) return true;
    board.push_back({score, Now()});
    SortBoard(board);
    // The answer is true even when saving fails: the score stays in memory, and the next save that
    // works writes the whole profile.
    Save();
    return true;
}

std::vector<LeaderboardEntry> LocalGameService::Entries(const std::string& leaderboardId) const {
    const auto it = m_leaderboards.find(leaderboardId);
    return it == m_leaderboards.end() ? std::vector<LeaderboardEntry>{} : it->second;
}

bool LocalGameService::ReportProgress(const std::string& achievementId, double percent) {
    if (!m_signedIn) return false;
    // Partial progress is accepted but not kept: 99 changes nothing, 100 unlocks. A second unlock
    // leaves the first date as it was.
    if (percent < 100.0) return true;
    SocialAchievement& a = m_achievements[achievementId];
    if (a.completed) return true;
    a = {achievementId, true, Now()};
    Save();
    return true;
}

// Holds only unlocked achievements, ordered by identifier as the map keeps them; a locked one is
// absent rather than listed as not completed.
std::vector<SocialAchievement> LocalGameService::Achievements() const {
    std::vector<SocialAchievement> list;
    for (const auto& [id, a] : m_achievements) list.push_back(a);
    return list;
}
