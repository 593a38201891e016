#pragma once
// The documented ranges of designer numbers shared by several configuration records. The bounds
// are far above anything the game plays with; they keep content that cannot work (a match that
// never finishes loading, a mass that overflows once doubled) from loading at all.
#include <cstdint>

namespace ConfigLimits {

/// Bots in one match: each is a navigation agent and a name label every frame.
inline constexpr std::int32_t kMaxBotsAmount = 64;
/// Any mass (start, limit, a food's): leaves room for sums and doubling in 32 bits.
inline constexpr std::int32_t kMaxMass = 100000000;
/// Foods on the ground of one match.
inline constexpr std::int32_t kMaxFoodAmount = 20000;
/// Distances, speeds and similar plain quantities.
inline constexpr float kMaxQuantity = 1.0e6f;

}  // namespace ConfigLimits
