#pragma once
// Text keys that code uses in several places.
#include <map>
#include <string>

namespace LocalizationData {

inline constexpr const char* classicModeKey = "gamemode_classic_title";
inline constexpr const char* brModeKey = "gamemode_br_title";
inline constexpr const char* timeModeKey = "gamemode_time_title";
inline constexpr const char* timeModeMassKey = "gameplay_rating_inter";
/// A format with one placeholder, the level number.
inline constexpr const char* levelLabelKey = "pre_gameplay_title";

/// The title key of each daily-quest kind, by the kind's value (0 to 9). Each title is a format
/// whose argument 0 is the quest's target.
const std::map<int, std::string>& DailyQuestLocalization();

}  // namespace LocalizationData
