#pragma once
// The one global random generator of the game, with the usual helpers. Seed it for repeatable
// runs (--seed); otherwise it is seeded from the clock.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Seeds from the clock.
    static void Randomize();

    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform int in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static glm::quat Rotation();

    static std::mt19937_64& Generator();
};

}  // namespace engine
