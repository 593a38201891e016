#pragma once
// The game service's identifiers: the leaderboard and each achievement by its name in the game
// ("swine_prince"), from "Data/GameServiceIds".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ConfigReader;
}

struct GameServiceIds {
    struct Achievement {
        std::string name;
        std::string id;
        void Read(engine::ConfigReader& r);
    };
    std::string leaderboard;
    /// In the game's order of achievements.
    std::vector<Achievement> achievements;
    void Read(engine::ConfigReader& r);

    /// The identifier of the achievement with this name, if configured.
    std::optional<std::string> AchievementId(const std::string& name) const;

    /// The identifiers in use, read once (a file that cannot be read gives none, said once).
    static const GameServiceIds& Current();
};
