#pragma once
// The gameplay conditions that unlock skins (the skins' "Achievement" lock). Gameplay reports
// what the player reached with Trigger; each still-locked skin subscribes an unlock to the
// condition it needs. A report satisfies a subscription of its type when it reached at least the
// subscription's X within at most its Y (for the timed condition: mass X within Y seconds), so
// one report can unlock several skins. A satisfied subscription is dropped: it fires once a run.
#include "config/config_skins.h"

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

struct SkinAchievement {
    /// The catalogue's condition kinds: a report names the one it is about.
    using Type = ConfigSkins::ConditionType;

    struct Condition {
        Type type = Type::None;
        std::int32_t paramX = 0;
        std::int32_t paramY = 0;
        bool operator==(const Condition&) const = default;
        bool operator<(const Condition& o) const {
            return std::tie(type, paramX, paramY) < std::tie(o.type, o.paramX, o.paramY);
        }
        /// This subscription is met by `report`.
        bool SatisfiedBy(const Condition& report) const {
            return type == report.type && paramY >= report.paramY && paramX <= report.paramX;
        }
    };

    /// Adds (or replaces) the action of a condition.
    static void Subscribe(const Condition& condition, std::function<void()> action);
    /// A report from gameplay, with the player's own values.
    static void Trigger(const Condition& report);
    static std::size_t SubscriptionCount() { return s_reactions.size(); }

    /// The latest reports since the last reset, in order (tests).
    static const std::vector<Condition>& Reports() { return s_reports; }
    static void Reset();

private:
    static inline std::map<Condition, std::function<void()>> s_reactions;
    static inline std::vector<Condition> nowSatisfied;
    static inline std::vector<Condition> s_reports;
};
