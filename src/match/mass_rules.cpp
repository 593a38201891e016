/*
 * Melts surplus mass in whole units, carrying the fraction from frame to frame in the caller's
 * accumulator.
 */
#include "match/mass_rules.h"

void MassRules::Melt(std::int32_t& mass, std::int32_t& nutrition, float& chanceToLoseMass, std::int32_t baseMass,
                     std::int32_t halfLife, float deltaTime) {
    if (halfLife <= 0) return;
    while (chanceToLoseMass > 1.0f) {
        if (mass - baseMass <= 0) break;
        --mass;
        --nutrition;
        chanceToLoseMass -= 1.0f;
    }
    const float extra = static_cast<float>(mass - baseMass);
    // A surplus of 20, a half-life of 400 and a deltaTime of 0.5 add 0.5.
    chanceToLoseMass += deltaTime * extra * extra / static_cast<float>(halfLife);
}
