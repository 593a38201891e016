/*
 * Reads the game service's identifiers from their config and keeps one copy for the whole run. Two
 * achievements sharing an identifier are reported as an error in the file, because one unlock
 * would complete both.
 */
#include "services/game_service_ids.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"

#include <set>

void GameServiceIds::Achievement::Read(engine::ConfigReader& r) {
    r.Required("name", name);
    r.Required("id", id);
}

void GameServiceIds::Read(engine::ConfigReader& r) {
    r.Required("leaderboard", leaderboard);
    r.Field("achievements", achievements);
    std::set<std::string> seen;
    // The later of two equal identifiers is the one named: if entries 0 and 2 agree, the error
    // points to "achievements[2].id".
    for (std::size_t i = 0; i < achievements.size(); ++i)
        if (!seen.insert(achievements[i].id).second)
            r.Fail(r.FieldPath("achievements") + "[" + std::to_string(i) + "].id",
                   "'" + achievements[i].id + "' is used twice");
}

std::optional<std::string> GameServiceIds::AchievementId(const std::string& name) const {
    // Read does not refuse repeated names; the first match wins.
    for (const Achievement& a : achievements)
        if (a.name == name) return a.id;
    return std::nullopt;
}

const GameServiceIds& GameServiceIds::Current() {
    static const std::shared_ptr<GameServiceIds> ids = [] {
        // An exception leaving this initialiser would leave the static unset, and the next call
        // would load the file again.
        try {
            return engine::LoadConfig<GameServiceIds>("Data/GameServiceIds");
        } catch (const std::exception& e) {
            engine::Log::Problem(engine::LogLevel::Error, "{}; the game service has no leaderboard or achievements", e.what());
            return std::make_shared<GameServiceIds>();
        }
    }();
    return *ids;
}
