#pragma once
// Colliders: the shapes physics knows a scene object by. A collider on an object with no Rigidbody
// above it is static: it never pairs with another static collider, only with colliders that have
// a body and with queries. Trigger colliders report enter and exit to the components of both
// objects instead of pushing anything.
//
// Geometry (center, size, radius...) is in the object's local space and scales with its transform.
// A change of geometry, of the trigger flag or of the transform is picked up by the next step or
// query.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {

class ConfigReader;
class TemplateContext;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

enum class ColliderShape { Box, Sphere, Capsule };

/// The largest edge, radius or height a template may give a collider (metres): far beyond any
/// city block, and small enough that Bullet's arithmetic on it stays finite.
inline constexpr float kMaxColliderExtent = 1.0e5f;

class Collider : public Behaviour {
public:
    ~Collider() override;

    virtual ColliderShape shape() const = 0;

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    /// World-space axis-aligned box around the collider, from its current transform.
    virtual Bounds bounds() const = 0;
    /// The point of the collider nearest to `point` (world space); `point` itself when inside.
    virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
    /// The Rigidbody this collider moves with (on its object or a parent), or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    /// World position of the shape's center for an object placed at `position` with `rotation`.
    Vector3 WorldCenter(const Vector3& position, const Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Reads center, isTrigger and enabled; shapes read their own fields on top.
    void LoadCommon(const ConfigReader& reader);

protected:
    /// Shapes call this after their geometry changed.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    Vector3 m_center{0.0f};
    bool m_isTrigger = false;
    PhysicsWorld* m_world = nullptr;
    ColliderProxy* m_proxy = nullptr;
    std::uint32_t m_physicsId = 0;
};

}  // namespace engine
