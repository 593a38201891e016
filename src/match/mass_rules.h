#pragma once
// The mass rules every pig follows (the player's, its clone and the bots), each with its own base
// mass, half-life and scale factor: surplus mass melts at a rate proportional to its square, and
// the body's size grows linearly with the surplus.
#include <cstdint>

struct MassRules {
    /// One frame of melting. Whole units leave while the accumulator holds more than one (never
    /// below the base), then the accumulator grows by dt * surplus^2 / halfLife. A half-life of 0
    /// or less melts nothing.
    static void Melt(std::int32_t& mass, std::int32_t& nutrition, float& chanceToLoseMass, std::int32_t baseMass,
                     std::int32_t halfLife, float deltaTime);
    /// 1 + factor * extraMass.
    static float ScaleFor(std::int32_t extraMass, float factor) {
        return 1.0f + factor * static_cast<float>(extraMass);
    }
};
