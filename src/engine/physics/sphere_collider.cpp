/*
 * Stores one local radius and derives the world radius, bounding box and nearest point from the
 * transform on each call; SetRadius() and Load() both finish with GeometryChanged().
 */
#include "engine/physics/sphere_collider.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // The negated test also catches NaN, which fails every comparison; positive infinity passes it
    // and needs isfinite().
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Warning("SphereCollider on '{}': radius {} must be positive; using its absolute value", name(), radius);
        // -2 becomes 2, while 0, NaN and infinity become 1e-4.
        radius = std::isfinite(radius) ? std::max(std::fabs(radius), 1e-4f) : 1e-4f;
    }
    m_radius = radius;
    GeometryChanged();
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return m_radius * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
    const Transform& t = transform();
    Bounds b;
    b.center = WorldCenter(t.position(), t.rotation());
    b.extents = Vector3(WorldRadius());
    return b;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
    const Transform& t = transform();
    const Vector3 c = WorldCenter(t.position(), t.rotation());
    const Vector3 d = point - c;
    const float r = WorldRadius();
    const float len2 = glm::dot(d, d);
    // Also catches a point at the centre, where the division below would be by zero.
    if (len2 <= r * r) return point;
    // With r = 2 and d = (3, 4, 0), the factor is 2 / 5 = 0.4 and the offset (1.2, 1.6, 0).
    return c + d * (r / std::sqrt(len2));
}

void SphereCollider::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    LoadCommon(reader);
    float radius = m_radius;
    reader.Field("radius", radius, 1e-4f, kMaxColliderExtent);
    m_radius = radius;
    GeometryChanged();
}

}  // namespace engine
