#pragma once
// Physics queries and settings on the active scene's physics world. Every query first brings the
// world up to date with the transforms, so it sees the poses of this very moment.
#include "engine/core/math.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    /// Every layer except "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Rays and sweeps longer than this are cut to it.
    static constexpr float kMaxQueryDistance = 100000.0f;

    /// Colliders whose shape meets the sphere; radius 0 tests the point. In a fixed order (the
    /// order the colliders were first enabled).
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Same, into a caller-owned vector (cleared first). Returns the count.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit along the ray; `direction` need not be normalised. A ray starting inside a
    /// collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept along the ray. A collider the sphere already touches at the start is hit at
    /// distance 0 (nearest first).
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether the two colliders, placed at the given object poses (scale from their own
    /// transforms), overlap. If so, `direction` (unit) and `distance` move A out of B.
    static bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                   const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);
    /// The point of `collider` nearest to `point`; `point` itself when inside.
    static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
    /// Pushes the transforms of the active scene to its physics world now.
    static void SyncTransforms();

    /// Contacts between colliders on these layers are ignored (triggers and solids alike).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Mask of the layers `layer` collides with.
    static std::uint32_t CollisionMaskOf(int layer);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

/// Makes the physics components known to templates: BoxCollider, SphereCollider,
/// CapsuleCollider, Rigidbody.
void RegisterPhysicsComponents();

}  // namespace engine
