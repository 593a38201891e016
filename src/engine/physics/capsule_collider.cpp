/*
 * Models a capsule as an inner segment with a radius around it, both derived on each call from the
 * local sizes and the transform's scale. Bounds and closest points start from that segment and
 * then grow or step out by the radius. The setters and Load store new values first and call
 * GeometryChanged last.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Both ends coincide when the capsule is a sphere, and the division below would be by zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float Positive(float value, const char* what, const std::string& owner) {
    // NaN and infinity both end up as 1e-4, while -2 becomes 2.
    if (value > 0.0f && std::isfinite(value)) return value;
    Log::Warning("CapsuleCollider on '{}': {} {} must be positive; using its absolute value", owner, what, value);
    return std::isfinite(value) ? std::max(std::fabs(value), 1e-4f) : 1e-4f;
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    m_radius = Positive(radius, "radius", name());
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = Positive(height, "height", name());
    GeometryChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    m_direction = direction;
    GeometryChanged();
}

float CapsuleCollider::WorldRadius() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    const int axis = static_cast<int>(m_direction);
    // Uneven scale keeps the caps round by using the larger cross axis: along y with scale (2, 5,
    // 3), radius 0.5 becomes 1.5.
    return m_radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

void CapsuleCollider::WorldSegment(const Vector3& position, const Quaternion& rotation, Vector3& a, Vector3& b) const {
    // Scale is read from the current transform even when the caller passes a different pose.
    const Vector3 s = glm::abs(transform().lossyScale());
    const int axis = static_cast<int>(m_direction);
    // Takes one cap off each half: at unit scale, height 2 and radius 0.5 leave 0.5. The clamp
    // stops a short capsule's segment from turning inside out.
    const float half = std::max(0.0f, m_height * s[axis] * 0.5f - WorldRadius());
    Vector3 local{0.0f};
    local[axis] = half;
    const Vector3 c = WorldCenter(position, rotation);
    a = c - rotation * local;
    b = c + rotation * local;
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    WorldSegment(transform().position(), transform().rotation(), a, b);
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const Vector3 r(WorldRadius());
    return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
    Vector3 a, b;
    WorldSegment(a, b);
    const Vector3 s = ClosestOnSegment(a, b, point);
    const Vector3 d = point - s;
    const float r = WorldRadius();
    const float len2 = glm::dot(d, d);
    // This also catches a point lying on the segment, so the square root below is not zero when it
    // divides.
    if (len2 <= r * r) return point;
    return s + d * (r / std::sqrt(len2));
}

void CapsuleCollider::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    LoadCommon(reader);
    float radius = m_radius, height = m_height;
    int direction = static_cast<int>(m_direction);
    reader.Field("radius", radius, 1e-4f, kMaxColliderExtent);
    reader.Field("height", height, 1e-4f, kMaxColliderExtent);
    reader.Field("direction", direction);
    if (direction < 0 || direction > 2) reader.Fail(reader.FieldPath("direction"), "must be 0 (x), 1 (y) or 2 (z)");
    m_radius = radius;
    m_height = height;
    m_direction = static_cast<Axis>(direction);
    GeometryChanged();
}

}  // namespace engine
