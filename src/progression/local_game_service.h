#pragma once
// The game service's achievements as a local profile in the data folder ("gameService"): what
// the achievements hand over (an unlock by identifier) and what they take back at start (the
// completed flags by identifier). It stands in until the real service is connected; the
// hand-over goes through these two calls only, so the service can replace them.
#include <cstdint>
#include <string>
#include <vector>

class DataArchive;

struct LocalGameServiceAchievement {
    std::string id;
    bool completed = false;
    void Serialize(DataArchive& a);
};

struct LocalGameServiceProfile {
    std::vector<LocalGameServiceAchievement> achievements;
    void Serialize(DataArchive& a);
    /// The entry of an identifier, or nullptr.
    const LocalGameServiceAchievement* Find(const std::string& id) const;
};

class LocalGameService {
public:
    static constexpr const char* kFileName = "gameService";
    /// Reports an achievement at full progress; the answer is not waited for.
    static void UnlockAchievement(const std::string& id);
    /// The player's achievements as the service knows them.
    static LocalGameServiceProfile LoadAchievements();
};
