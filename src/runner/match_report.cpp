/*
 * Turns the collected figures of a match into indented JSON, and offers an exact percentile over a
 * list of samples. ToJson() only copies and rounds; it works out no figures itself. The keys keep
 * the order in which they are inserted, so moving a statement moves its entry in the report.
 * Things that did not happen are written as null, and empty collections as {} or [].
 */
#include "runner/match_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Three decimals keep the report short: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// The samples come by value, so sorting them leaves the caller's order alone.
double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, counted from 1: for p = 0.5 and 5 samples, 2.5 rounds up to rank 3, which is
    // index 2, the middle one.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * samples.size()));
    // p = 0 gives rank 0, and subtracting 1 from that unsigned value would wrap round, so it is
    // taken as the first sample.
    return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

std::string MatchReport::ToJson() const {
    nlohmann::ordered_json j;
    j["mode"] = mode;
    j["biome"] = biome;
    j["seed"] = seed;
    j["level"] = level;
    j["outcome"] = outcome;
    j["result"] = {{"rank", result.rank}, {"earnedReward", result.earnedReward}};
    j["continues"] = continues;
    j["checkpointSaved"] = checkpointSaved;
    j["savedLevel"] = savedLevel;
    j["seconds"] = Round3(seconds);
    // A negative eatenAt stands for a pig that was not eaten and becomes null; 0 is a real time.
    j["player"] = {{"startMass", player.startMass},
                   {"maxMass", player.maxMass},
                   {"endMass", player.endMass},
                   {"massAtQuarters", player.massAtQuarters},
                   {"eatenAt", player.eatenAt < 0.0 ? nlohmann::ordered_json(nullptr)
                                                    : nlohmann::ordered_json(Round3(player.eatenAt))}};
    // Made an object from the start, because a default JSON value would print as null when there
    // are no bites.
    nlohmann::ordered_json b = nlohmann::ordered_json::object();
    for (const auto& [type, count] : bites) b[type] = count;
    j["bites"] = b;
    j["botsEaten"] = botsEaten;
    nlohmann::ordered_json spawns = nlohmann::ordered_json::array();
    // Each spawn is an [x, z] pair on the ground plane.
    for (const auto& [x, z] : bots.replacementSpawns) spawns.push_back({Round3(x), Round3(z)});
    nlohmann::ordered_json travel = nlohmann::ordered_json::object();
    for (const auto& [temperament, value] : bots.meanTravelByTemperament) travel[temperament] = Round3(value);
    j["bots"] = {{"count", bots.count},
                 {"alive", bots.alive},
                 {"maxMass", bots.maxMass},
                 {"startMaxMass", bots.startMaxMass},
                 {"meanTravel", Round3(bots.meanTravel)},
                 {"meanTravelByTemperament", travel},
                 {"botEatsBot", bots.botEatsBot},
                 {"replacementSpawns", spawns},
                 {"replacementsAtOrigin", bots.replacementsAtOrigin},
                 {"longestStillSeconds", Round3(bots.longestStillSeconds)},
                 {"stillOver10s", bots.stillOverLimit}};
    j["playerEatenBy"] = playerEatenBy.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(playerEatenBy);
    j["food"] = {{"target", food.target},
                 {"placedInitially", food.placedInitially},
                 {"liveMin", food.liveMin},
                 {"liveMax", food.liveMax},
                 {"placedVisible", food.placedVisible}};
    // The frame number goes along with the figures, so a reader of the report knows when the view
    // was taken.
    j["firstView"] = {{"frame", FIRST_VIEW_FRAME},
                      {"edibleInView", firstView.edibleInView},
                      {"pigScreenHeight", Round3(firstView.pigScreenHeight)}};
    j["wrapShifts"] = wrapShifts;
    j["worldShifts"] = worldShifts;
    j["arrowShownSeconds"] = Round3(arrowShownSeconds);
    j["windows"] = windows;
    j["coins"] = {{"start", coins.start}, {"end", coins.end}, {"earned", coins.earned}};
    j["lives"] = {{"start", lives.start}, {"end", lives.end}};
    // An explicit array for the same reason as the bites object: no quests must give [] and not
    // null.
    nlohmann::ordered_json q = nlohmann::ordered_json::array();
    for (const Quest& quest : quests)
        q.push_back({{"type", quest.type}, {"progress", quest.progress}, {"target", quest.target}, {"claimed", quest.claimed}});
    j["quests"] = q;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Achievement& entry : achievements)
        a.push_back({{"name", entry.name}, {"progress", entry.progress}, {"target", entry.target}, {"completed", entry.completed}});
    j["achievements"] = a;
    // In milliseconds, so the three decimals reach down to a microsecond.
    j["frameMs"] = {{"p50", Round3(frameMs.p50)}, {"p99", Round3(frameMs.p99)}, {"max", Round3(frameMs.max)}};
    return j.dump(2);
}
