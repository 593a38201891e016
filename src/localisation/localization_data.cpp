/*
 * Supplies one fixed map from a daily quest's number to its title key, built on the first call and
 * shared by reference after that.
 */
#include "localisation/localization_data.h"

namespace LocalizationData {

// The map is const, so operator[] is not available; at() throws for a number outside 0 to 9.
const std::map<int, std::string>& DailyQuestLocalization() {
    static const std::map<int, std::string> keys{{0, "daily_quest_win_classic"}, {1, "daily_quest_play_br"},
                                                 {2, "daily_quest_win_br"},      {3, "daily_quest_take_score"},
                                                 {4, "daily_quest_play_tm"},     {5, "daily_quest_win_tm"},
                                                 {6, "daily_quest_eat_player"},  {7, "daily_quest_eat_character"},
                                                 {8, "daily_quest_level_up"},    {9, "daily_quest_unlock_skin"}};
    return keys;
}

}  // namespace LocalizationData
