#pragma once
// The gameplay conditions that unlock skins (the skins' "Achievement" lock). Gameplay reports
// what the player reached with Trigger; skins subscribe an action to the condition they need.
// The condition matching and the skin catalogue come with the skins; for now a report runs the
// actions subscribed to exactly that condition and is remembered for inspection.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

struct SkinAchievement {
    enum class Type : std::int32_t {
        None = 0,
        ReachLevel_X = 1,
        Gain_X_MassBy_Y_Sec = 2,
        EatTotal_X = 3,
        ReachRating_X = 4
    };

    struct Condition {
        Type type = Type::None;
        std::int32_t paramX = 0;
        std::int32_t paramY = 0;
        bool operator==(const Condition&) const = default;
        bool operator<(const Condition& o) const {
            return std::tie(type, paramX, paramY) < std::tie(o.type, o.paramX, o.paramY);
        }
    };

    static void Subscribe(const Condition& condition, std::function<void()> action);
    /// A report from gameplay, with the player's own values.
    static void Trigger(const Condition& condition);

    /// Every report since the last reset, in order (tests).
    static const std::vector<Condition>& Reports() { return s_reports; }
    static void Reset();

private:
    static inline std::map<Condition, std::function<void()>> s_reactions;
    static inline std::vector<Condition> s_reports;
};
