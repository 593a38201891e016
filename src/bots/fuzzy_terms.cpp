/*
 * Pairs the bots' fuzzy terms with their spelled names, so that text and numbers can be turned
 * into each other. Each enumeration has one constant table, and its InfoOf specialization wraps
 * that table in an EnumInfo built once. The EnumInfo lookups walk the table from the front, and
 * the typed NameOf template reaches them through InfoOf. The tables repeat the enum values by
 * hand, so a member added to an enum must be added here too or it counts as undefined.
 */
#include "bots/fuzzy_terms.h"

#include <array>

namespace FuzzyTerms {
namespace {
constexpr std::array<EnumMember, 2> kBoolean{{{"TRUE", 0}, {"FALSE", 1}}};
// The values are sums of bits, so MoreOrEquals is 4 + 1 = 5. Neither 0 nor 6 (Less with More) has
// an entry, so IsDefined is false for both.
constexpr std::array<EnumMember, 6> kComparison{
    {{"Equals", 1}, {"Less", 2}, {"LessOrEquals", 3}, {"More", 4}, {"MoreOrEquals", 5}, {"Any", 7}}};
constexpr std::array<EnumMember, 7> kOpinion{{{"AbsoluteNo", 0},
                                              {"StrongNo", 1},
                                              {"WeakNo", 2},
                                              {"Maybe", 3},
                                              {"WeakYes", 4},
                                              {"StrongYes", 5},
                                              {"AbsoluteYes", 6}}};
constexpr std::array<EnumMember, 4> kTimespan{{{"Now", 0}, {"Short", 1}, {"Long", 2}, {"VeryLong", 3}}};
constexpr std::array<EnumMember, 4> kDistance{{{"VeryNear", 0}, {"Near", 1}, {"Far", 2}, {"VeryFar", 3}}};
constexpr std::array<EnumMember, 4> kAwareness{{{"Zero", 0}, {"Casual", 1}, {"Medium", 2}, {"Extreme", 3}}};
constexpr std::array<EnumMember, 4> kSpeeding{{{"Idle", 0}, {"Slow", 1}, {"Normal", 2}, {"Fast", 3}}};
constexpr std::array<EnumMember, 6> kNavigation{
    {{"NoTarget", 0}, {"HuntingFood", 1}, {"HuntingBot", 2}, {"Escaping", 3}, {"Wandering", 4}, {"HuntingPlayer", 5}}};
}  // namespace

// The match is exact, case included: "true" does not find "TRUE". Null means no such member.
const EnumMember* EnumInfo::FindByName(std::string_view memberName) const {
    for (const EnumMember& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

const EnumMember* EnumInfo::FindByValue(std::int32_t value) const {
    for (const EnumMember& m : members)
        if (m.value == value) return &m;
    return nullptr;
}

std::string EnumInfo::NameOf(std::int32_t value) const {
    if (const EnumMember* m = FindByValue(value)) return std::string(m->name);
    // Keeps a bad value visible in a message: Comparison 6 comes out as "6".
    return std::to_string(value);
}

// EnumInfo only views its table, which therefore needs static storage. The local static keeps one
// address for the whole run, so RuleBase::TermAsType can hand out pointers to it.
template <>
const EnumInfo& InfoOf<Boolean>() {
    static const EnumInfo info{"Boolean", kBoolean};
    return info;
}
template <>
const EnumInfo& InfoOf<Comparison>() {
    static const EnumInfo info{"Comparison", kComparison};
    return info;
}
template <>
const EnumInfo& InfoOf<Opinion>() {
    static const EnumInfo info{"Opinion", kOpinion};
    return info;
}
template <>
const EnumInfo& InfoOf<Timespan>() {
    static const EnumInfo info{"Timespan", kTimespan};
    return info;
}
template <>
const EnumInfo& InfoOf<Distance>() {
    static const EnumInfo info{"Distance", kDistance};
    return info;
}
template <>
const EnumInfo& InfoOf<Awareness>() {
    static const EnumInfo info{"Awareness", kAwareness};
    return info;
}
template <>
const EnumInfo& InfoOf<Speeding>() {
    static const EnumInfo info{"Speeding", kSpeeding};
    return info;
}
template <>
const EnumInfo& InfoOf<Navigation>() {
    static const EnumInfo info{"Navigation", kNavigation};
    return info;
}

}  // namespace FuzzyTerms
