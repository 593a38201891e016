#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    ColliderShape shape() const override { return ColliderShape::Box; }
    /// Full edge lengths in local space. Non-positive edges are logged and made positive.
    const Vector3& size() const { return m_size; }
    void SetSize(const Vector3& size);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& point) const override;
    /// Half edge lengths in world units (local size times the absolute world scale).
    Vector3 WorldHalfExtents() const;

    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    Vector3 m_size{1.0f};
};

}  // namespace engine
