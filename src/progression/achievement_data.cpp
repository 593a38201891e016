/*
 * Answers two lookups over a constant table of achievements, one for the data and one for the name
 * text. Both share a range check and then use the enum value directly as the array index, so a
 * row's position decides which achievement it describes. The table is constant static storage, so
 * a pointer or text view taken from it stays valid while the program runs.
 */
#include "progression/achievement_data.h"

#include <array>

namespace {
// The name text is kept beside the data because the manager also passes it to GameServiceIds as
// the key for a service id.
struct Entry {
    std::string_view name;
    AchievementData data;
};

// The game-service identifiers are the local profile's own (18 characters, as the service's
// console gives them); the alternate platform's are fixed.
constexpr std::array<Entry, kAchievementCount> kTable = {{
    {"key_to_the_city", {AchievementType::Simple, 1, "CgkIgobble_hog_a00", "murlo_keytothecity"}},
    {"sweettooth", {AchievementType::Simple, 1, "CgkIgobble_hog_a01", "murlo_sweettooth"}},
    {"ogre", {AchievementType::Simple, 50, "CgkIgobble_hog_a02", "murlo_ogre"}},
    {"save_christmas", {AchievementType::Simple, 1, "CgkIgobble_hog_a03", "murlo_savechristmas"}},
    {"privilege", {AchievementType::Simple, 1, "CgkIgobble_hog_a04", "murlo_privilege"}},
    {"swine_prince", {AchievementType::Simple, 1000, "CgkIgobble_hog_a05", "murlo_swineprince"}},
    {"genetic_engineering", {AchievementType::Simple, 1, "CgkIgobble_hog_a06", "murlo_geneticengineering"}},
    {"scrooge_mcpig", {AchievementType::Simple, 1000, "CgkIgobble_hog_a07", "murlo_mcpig"}},
    {"piginity", {AchievementType::Simple, 1, "CgkIgobble_hog_a08", "murlo_piginity"}},
    {"time_lord", {AchievementType::Simple, 1, "CgkIgobble_hog_a09", "murlo_timelord"}},
    {"battle_royale_gladiator", {AchievementType::Simple, 5, "CgkIgobble_hog_a10", "murlo_battleroyalegladiator"}},
    {"survivor", {AchievementType::Simple, 1, "CgkIgobble_hog_a11", "murlo_survivor"}},
    {"shopping_la_king", {AchievementType::Simple, 1, "CgkIgobble_hog_a12", "murlo_shoppinglaking"}},
    {"new_look", {AchievementType::Simple, 1, "CgkIgobble_hog_a13", "murlo_newlook"}},
    {"judgment_day", {AchievementType::Simple, 1, "CgkIgobble_hog_a14", "murlo_judgmentday"}},
    {"anniversary", {AchievementType::Simple, 10, "CgkIgobble_hog_a15", "murlo_anniversary"}},
    {"mutant", {AchievementType::Simple, 1, "CgkIgobble_hog_a16", "murlo_mutant"}},
}};

// Works on the signed integer value, so that both ends are tested: 0 to 16 pass, while -1 or 17
// read from a file fail.
bool Valid(AchievementsName name) {
    const auto i = static_cast<int>(name);
    return i >= 0 && i < kAchievementCount;
}
}  // namespace

const AchievementData* AchievementDataOf(AchievementsName name) {
    // The check has to come before the index, because operator[] of std::array does not test its
    // bounds.
    return Valid(name) ? &kTable[static_cast<std::size_t>(name)].data : nullptr;
}

std::string_view AchievementNameText(AchievementsName name) {
    return Valid(name) ? kTable[static_cast<std::size_t>(name)].name : std::string_view{};
}
