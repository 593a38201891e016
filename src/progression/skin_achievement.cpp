#include "progression/skin_achievement.h"

#include "engine/core/log.h"

#include <array>
#include <string_view>

namespace {
std::string_view TypeName(SkinAchievement::Type type) {
    constexpr std::array<std::string_view, 5> names = {"None", "ReachLevel_X", "Gain_X_MassBy_Y_Sec", "EatTotal_X",
                                                       "ReachRating_X"};
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : "Unknown";
}
}  // namespace

void SkinAchievement::Subscribe(const Condition& condition, std::function<void()> action) {
    s_reactions[condition] = std::move(action);
}

void SkinAchievement::Trigger(const Condition& report) {
    // Only the latest reports are kept: every bite reports, and a long session must not grow it.
    if (s_reports.size() >= 256) s_reports.erase(s_reports.begin(), s_reports.begin() + 128);
    s_reports.push_back(report);
    nowSatisfied.clear();
    for (const auto& [key, action] : s_reactions)
        if (key.SatisfiedBy(report)) nowSatisfied.push_back(key);
    // The actions run after the walk: an unlock may show a popup that reports again.
    const std::vector<Condition> satisfied = nowSatisfied;
    for (const Condition& key : satisfied) {
        const auto it = s_reactions.find(key);
        if (it == s_reactions.end()) continue;
        const std::function<void()> action = std::move(it->second);
        s_reactions.erase(it);
        engine::Log::Debug("Achievement {} (x: {}, y: {}) was satisfied.", TypeName(key.type), key.paramX, key.paramY);
        if (action) action();
    }
}

void SkinAchievement::Reset() {
    s_reactions.clear();
    nowSatisfied.clear();
    s_reports.clear();
}
