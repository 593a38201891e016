#pragma once
// Links the skins locked behind gameplay conditions to the condition reports, and what every
// unlock means to the achievements (new_look, judgment_day for skin 10, shopping_la_king for the
// last one) and to the quest draw (no skin quest once every skin is owned).
#include <cstdint>
#include <functional>

class SkinUnlocks {
public:
    /// Subscribes every achievement skin not yet available to its condition; a met condition
    /// unlocks the skin and then calls `onUnlocked` with its index (the screens show the bar).
    /// Returns how many were linked.
    static int ListenToAchievements(std::function<void(std::int32_t)> onUnlocked);
    /// The achievements' steps for an unlock of `index`.
    static void ReportUnlock(std::int32_t index);
};
