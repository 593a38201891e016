#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    enum class Axis { X = 0, Y = 1, Z = 2 };

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Total height including both caps; a height below twice the radius makes a sphere.
    float height() const { return m_height; }
    void SetHeight(float height);
    Axis direction() const { return m_direction; }
    void SetDirection(Axis direction);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    /// World radius and the two world end points of the capsule's inner segment.
    float WorldRadius() const;
    void WorldSegment(Vector3& a, Vector3& b) const;
    void WorldSegment(const Vector3& position, const Quaternion& rotation, Vector3& a, Vector3& b) const;

    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Axis m_direction = Axis::Y;
};

}  // namespace engine
