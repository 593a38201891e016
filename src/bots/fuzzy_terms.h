#pragma once
// The linguistic terms the bots think in. The integer values are part of the designers' data:
// conditions compare terms by their order, so "LessOrEquals Near" means VeryNear or Near.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace FuzzyTerms {

enum class Boolean : std::int32_t { TRUE = 0, FALSE = 1 };
/// A bit set: Equals = 1, Less = 2, More = 4.
enum class Comparison : std::int32_t { Equals = 1, Less = 2, LessOrEquals = 3, More = 4, MoreOrEquals = 5, Any = 7 };
enum class Opinion : std::int32_t {
    AbsoluteNo = 0,
    StrongNo = 1,
    WeakNo = 2,
    Maybe = 3,
    WeakYes = 4,
    StrongYes = 5,
    AbsoluteYes = 6
};
enum class Timespan : std::int32_t { Now = 0, Short = 1, Long = 2, VeryLong = 3 };
enum class Distance : std::int32_t { VeryNear = 0, Near = 1, Far = 2, VeryFar = 3 };
enum class Awareness : std::int32_t { Zero = 0, Casual = 1, Medium = 2, Extreme = 3 };
enum class Speeding : std::int32_t { Idle = 0, Slow = 1, Normal = 2, Fast = 3 };
enum class Navigation : std::int32_t {
    NoTarget = 0,
    HuntingFood = 1,
    HuntingBot = 2,
    Escaping = 3,
    Wandering = 4,
    HuntingPlayer = 5
};

struct EnumMember {
    std::string_view name;
    std::int32_t value;
};

/// The members of one enumeration, for data files, editing tools and messages.
struct EnumInfo {
    std::string_view name;
    std::span<const EnumMember> members;

    const EnumMember* FindByName(std::string_view memberName) const;
    const EnumMember* FindByValue(std::int32_t value) const;
    bool IsDefined(std::int32_t value) const { return FindByValue(value) != nullptr; }
    /// The member's name, or the number itself when no member has that value.
    std::string NameOf(std::int32_t value) const;
};

template <class E>
const EnumInfo& InfoOf();
template <>
const EnumInfo& InfoOf<Boolean>();
template <>
const EnumInfo& InfoOf<Comparison>();
template <>
const EnumInfo& InfoOf<Opinion>();
template <>
const EnumInfo& InfoOf<Timespan>();
template <>
const EnumInfo& InfoOf<Distance>();
template <>
const EnumInfo& InfoOf<Awareness>();
template <>
const EnumInfo& InfoOf<Speeding>();
template <>
const EnumInfo& InfoOf<Navigation>();

template <class E>
std::string NameOf(E value) {
    return InfoOf<E>().NameOf(static_cast<std::int32_t>(value));
}

}  // namespace FuzzyTerms
