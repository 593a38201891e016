/*
 * Builds 3x3 matrices for 2D transforms and applies them to points. Products read right to left:
 * Translate2D(t) * Rotate2D(r) rotates first, then moves.
 */
#pragma once
// 2D affine helpers on glm::mat3 (column vectors, homogeneous z = 1).
#include "engine/core/math.h"

#include <glm/mat3x3.hpp>

namespace engine::ui {

inline glm::mat3 Translate2D(const Vector2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
inline glm::mat3 Scale2D(const Vector2& s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
// Counter-clockwise with y up: a quarter turn takes (1, 0) to (0, 1).
inline glm::mat3 Rotate2D(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}
inline Vector2 Apply(const glm::mat3& m, const Vector2& p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

}  // namespace engine::ui
