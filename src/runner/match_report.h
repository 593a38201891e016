#pragma once
// The JSON report of one headless match. Field names are read by other tools: keep them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MatchReport {
    std::string mode;     // "classic", "battleroyale", "time"
    std::string biome;    // Biom name
    std::uint64_t seed = 0;
    int level = 0;
    std::string outcome = "timeout";  // "won", "eaten" or "timeout"
    double seconds = 0.0;             // game seconds played

    struct Player {
        int startMass = 0, maxMass = 0, endMass = 0;
    } player;
    std::map<std::string, int> bites;  // by FoodType name
    int botsEaten = 0;
    struct Bots {
        int count = 0, alive = 0, maxMass = 0;
    } bots;
    struct Food {
        int target = 0, placedInitially = 0, liveMin = 0, liveMax = 0, placedVisible = 0;
    } food;
    int wrapShifts = 0;
    struct FrameMs {
        double p50 = 0.0, p99 = 0.0, max = 0.0;
    } frameMs;

    std::string ToJson() const;
};

/// p in [0, 1] of the samples (nearest rank); 0 for none.
double Percentile(std::vector<double> samples, double p);
