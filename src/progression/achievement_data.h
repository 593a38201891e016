#pragma once
// The fixed table of the seventeen achievements: what each needs to unlock and the identifiers
// the game services know it by. Values of AchievementsName are stored, so the table is indexed
// by them.
#include "progression/achievements_name.h"

#include <cstdint>
#include <string_view>

enum class AchievementType : std::int32_t { Simple = 0, Incremental = 1, Hidden = 2 };

struct AchievementData {
    AchievementType type = AchievementType::Simple;
    std::int32_t needProgress = 1;
    std::string_view _googleId;
    std::string_view _iOsId;
    /// The game service's identifier.
    std::string_view GetId() const { return _googleId; }
};

/// The table entry of an achievement, or nullptr for a value outside the enumeration.
const AchievementData* AchievementDataOf(AchievementsName name);
/// "key_to_the_city" for AchievementsName::key_to_the_city; "" outside the enumeration.
std::string_view AchievementNameText(AchievementsName name);
