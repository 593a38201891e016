#include "progression/skin_achievement.h"

void SkinAchievement::Subscribe(const Condition& condition, std::function<void()> action) {
    s_reactions[condition] = std::move(action);
}

void SkinAchievement::Trigger(const Condition& condition) {
    s_reports.push_back(condition);
    if (auto it = s_reactions.find(condition); it != s_reactions.end() && it->second) it->second();
}

void SkinAchievement::Reset() {
    s_reactions.clear();
    s_reports.clear();
}
