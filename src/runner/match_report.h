#pragma once
// The JSON report of one headless match. Field names are read by other tools: keep them.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct MatchReport {
    std::string mode;     // "classic", "battleroyale", "time"
    std::string biome;    // Biom name
    std::uint64_t seed = 0;
    int level = 0;
    std::string outcome = "timeout";  // "won", "eaten", "lost" (time mode) or "timeout"
    double seconds = 0.0;             // game seconds played

    struct Player {
        int startMass = 0, maxMass = 0, endMass = 0;
        /// The mass a quarter, a half, three quarters and all of the way through the play.
        std::vector<int> massAtQuarters;
        /// Game seconds of play when a bot first ate the pig; negative when none did.
        double eatenAt = -1.0;
    } player;
    std::map<std::string, int> bites;  // by FoodType name
    int botsEaten = 0;
    struct Bots {
        int count = 0, alive = 0, maxMass = 0;
        /// The heaviest bot when play started.
        int startMaxMass = 0;
        /// Mean distance a bot covered per minute of play, over all bots and by temperament.
        double meanTravel = 0.0;
        std::map<std::string, double> meanTravelByTemperament;
        /// Bites of a bot by a bot.
        int botEatsBot = 0;
        /// Bots made during play to replace eaten ones: where each first stood (x, z), and how
        /// many of them stood within a unit of the world's origin.
        std::vector<std::pair<float, float>> replacementSpawns;
        int replacementsAtOrigin = 0;
        /// Stretches of play a bot spent within a unit of one spot: the longest, and how many
        /// bots had one longer than STILL_LIMIT seconds.
        double longestStillSeconds = 0.0;
        int stillOverLimit = 0;
    } bots;
    static constexpr double STILL_LIMIT = 10.0;
    /// The nickname of the bot that ate the player, if one did.
    std::string playerEatenBy;
    /// Seconds of play during which the arrow toward a rival was on screen.
    double arrowShownSeconds = 0.0;
    /// Every window shown, by name, in order.
    std::vector<std::string> windows;
    struct Food {
        int target = 0, placedInitially = 0, liveMin = 0, liveMax = 0, placedVisible = 0;
    } food;
    /// What the player sees FIRST_VIEW_FRAME frames into play: the foods inside the camera's
    /// view that the pig can eat, and the pig's height as a fraction of the screen's.
    static constexpr int FIRST_VIEW_FRAME = 60;
    struct FirstView {
        int edibleInView = 0;
        double pigScreenHeight = 0.0;
    } firstView;
    /// Moves by whole ground periods: the world under the player, and objects carried round.
    int wrapShifts = 0;
    /// Of those, moves of the whole world.
    int worldShifts = 0;
    /// What the match did to the player's progress: the coin balance (earned counts every gain),
    /// the lives, the daily quests at its end and the achievements that moved during it.
    struct Coins {
        int start = 0, end = 0, earned = 0;
    } coins;
    struct Lives {
        int start = 0, end = 0;
    } lives;
    struct Quest {
        std::string type;
        int progress = 0, target = 0;
        bool claimed = false;
    };
    std::vector<Quest> quests;
    struct Achievement {
        std::string name;
        int progress = 0, target = 0;
        bool completed = false;
    };
    std::vector<Achievement> achievements;
    /// What the mode's ending showed: the battle-royale place and points, the time-mode place.
    struct Result {
        int rank = 0, earnedReward = 0;
    } result;
    /// Continues taken through the rewarded offer.
    int continues = 0;
    /// The checkpoint saved on the level-won screen (-1: none taken) and the level a restart
    /// would begin at.
    int checkpointSaved = -1;
    int savedLevel = 0;
    struct FrameMs {
        double p50 = 0.0, p99 = 0.0, max = 0.0;
    } frameMs;

    std::string ToJson() const;
};

/// p in [0, 1] of the samples (nearest rank); 0 for none.
double Percentile(std::vector<double> samples, double p);
