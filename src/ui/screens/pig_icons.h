#pragma once
// The pig's portrait at each evolution stage, drawn in code: the same face growing rounder,
// darker and fiercer (tusks, brows, spots, at last a crown), so the evolution screen shows the
// pig turning into its next body.
#include <cstdint>
#include <string>

namespace PigIcons {

inline constexpr std::int32_t STAGES = 10;

/// The sprite name of a stage ("pig_stage_3"); stages are clamped to 0..9. Draws the sprites on
/// first use.
std::string SpriteName(std::int32_t stage);

}  // namespace PigIcons
