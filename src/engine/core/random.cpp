/*
 * Draws every value from one shared 64-bit Mersenne Twister, so each call advances the sequence
 * that later calls see. The shape helpers turn uniform numbers into evenly spread points or
 * rotations.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

std::mt19937_64& Random::Generator() {
    // The fixed seed makes a run repeat its sequence until InitState or Randomize reseeds it.
    static std::mt19937_64 generator(0x6f6262u);
    return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

void Random::Randomize() {
    Generator().seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    const std::uint64_t bits = Generator()() >> 40;
    // A float holds 24-bit integers exactly, so the largest draw divides to exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, glm::two_pi<float>());
    // Area grows with the radius squared; without the root, points would crowd the center.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, glm::two_pi<float>());
    // Rounding could make the difference slightly negative, and its root NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::quat Random::Rotation() {
    // Uniform random unit quaternion (Shoemake).
    const float u1 = Value(), u2 = Range(0.0f, glm::two_pi<float>()), u3 = Range(0.0f, glm::two_pi<float>());
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
