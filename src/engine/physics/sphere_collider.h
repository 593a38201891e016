#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    float radius() const { return m_radius; }
    /// A non-positive radius is logged and made positive.
    void SetRadius(float radius);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    /// The radius in world units: scaled by the largest absolute axis of the world scale.
    float WorldRadius() const;

    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    float m_radius = 0.5f;
};

}  // namespace engine
