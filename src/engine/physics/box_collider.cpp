/*
 * Stores a box collider's edge lengths and answers world-space queries from them. Setting or
 * loading a size ends with GeometryChanged. Bounds and closest points are worked out on each call
 * from the transform's current pose and scale.
 */
#include "engine/physics/box_collider.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kMinimumEdge = 1e-4f;
}

void BoxCollider::SetSize(const Vector3& size) {
    Vector3 fixed = size;
    for (int i = 0; i < 3; ++i) {
        // The negated comparison makes NaN fail too.
        if (!(fixed[i] > 0.0f) || !std::isfinite(fixed[i])) {
            Log::Warning("BoxCollider on '{}': size ({}, {}, {}) must be positive; using its absolute value", name(),
                         size.x, size.y, size.z);
            // Redoes all three edges from the argument, so one pass is enough: (-2, 0, 3) becomes
            // (2, 0.0001, 3).
            for (int j = 0; j < 3; ++j)
                fixed[j] = std::isfinite(size[j]) ? std::max(std::fabs(size[j]), kMinimumEdge) : kMinimumEdge;
            break;
        }
    }
    m_size = fixed;
    GeometryChanged();
}

Vector3 BoxCollider::WorldHalfExtents() const { return m_size * 0.5f * glm::abs(transform().lossyScale()); }

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const Vector3 half = WorldHalfExtents();
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    Vector3 extents{0.0f};
    // Columns of r are the box's axes in world space. Half extents (2, 1, 1) turned 90 degrees
    // about z give (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(r[axis]) * half[axis];
    Bounds b;
    b.center = WorldCenter(t.position(), t.rotation());
    b.extents = extents;
    return b;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 c = WorldCenter(t.position(), rotation);
    const Vector3 half = WorldHalfExtents();
    const Vector3 local = glm::inverse(rotation) * (point - c);
    const Vector3 clamped = glm::clamp(local, -half, half);
    // Clamping leaves an inside point unchanged, so it returns without rounding from the
    // rotations.
    if (clamped == local) return point;
    return c + rotation * clamped;
}

void BoxCollider::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    LoadCommon(reader);
    Vector3 size = m_size;
    reader.Field("size", size, kMinimumEdge, kMaxColliderExtent);
    m_size = size;
    GeometryChanged();
}

}  // namespace engine
