/*
 * Keeps the settings that box, sphere and capsule colliders share, and turns a collider into the
 * Bullet shape and pose the physics code works with. OnEnable registers the collider with the
 * scene's PhysicsWorld; after that the setters merely mark it dirty there, and the Bullet object
 * is rebuilt at the next sync. MakeShape and ShapePose must be given the same scale, or the shape
 * and its placement disagree.
 */
#include "engine/physics/collider.h"

#include "engine/assets/config_reader.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::~Collider() = default;

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    GeometryChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    GeometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Vector3 Collider::WorldCenter(const Vector3& position, const Quaternion& rotation) const {
    // The absolute scale keeps the center on its unmirrored side: center x 1 under scale x -2
    // lands at +2, not -2. ShapePose agrees with this when it is given the absolute scale.
    return position + rotation * (m_center * glm::abs(transform().lossyScale()));
}

void Collider::OnEnable() { scene().Service<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Collider::GeometryChanged() {
    // Null while unregistered. Register marks the collider dirty itself, so a change made before
    // then is not lost.
    if (m_world) m_world->MarkDirty(*this);
}

void Collider::LoadCommon(const ConfigReader& reader) {
    reader.Field("center", m_center, -kMaxWorldCoordinate, kMaxWorldCoordinate);
    reader.Field("isTrigger", m_isTrigger);
    bool enabled = true;
    reader.Field("enabled", enabled);
    SetEnabled(enabled);
}

namespace {
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// A small positive margin: Bullet's default (0.04) would swallow small boxes.
void FitMargin(btConvexInternalShape& shape, float smallestHalfExtent) {
    // A half extent of 0.05 gives margin 0.01; from 0.2 upwards the 0.04 cap holds.
    shape.setMargin(std::min(0.04f, 0.2f * smallestHalfExtent));
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    switch (collider.shape()) {
        case ColliderShape::Box: {
            const Vector3 half = static_cast<const BoxCollider&>(collider).size() * 0.5f * s;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            FitMargin(*box, std::min({half.x, half.y, half.z}));
            return box;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(collider).radius() * MaxAbs(s);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = static_cast<int>(capsule.direction());
            const float axisScale = s[axis];
            // A capsule cannot become elliptical, so the larger of the two cross-axis scales sets
            // the radius.
            const float radiusScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = capsule.radius() * radiusScale;
            // Height includes both round ends, while Bullet wants the part between them: height 2
            // with radius 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
            const float cylinder = std::max(0.0f, capsule.height() * axisScale - 2.0f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

btTransform ShapePose(const Collider& collider, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale) {
    const Vector3 c = position + rotation * (collider.center() * scale);
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(c));
}

}  // namespace engine
