#pragma once
// The physics world of one scene (a scene service; created with scene.Service<PhysicsWorld>()
// or by the first enabled collider). On the Physics phase of every frame it
//   1. syncs the poses of colliders whose transforms moved (and teleports dynamic bodies that
//      someone else moved, pushing them out of static solid colliders),
//   2. steps the simulation by the frame's delta time and writes simulated poses back,
//   3. reports trigger exits, then enters, once per pair, to the components of both objects.
// A pair needs a trigger on one side, a Rigidbody on at least one side and, on at least one side,
// a component that hears triggers (Component::hearsTriggers) on the collider's object or its
// body's: pairs that would tell nobody are never made, so a crowd of walkers costs no pair work.
// A collider that is disabled or destroyed ends its pairs at once with an exit.
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnFramePhase(FramePhase phase) override;
    void OnSceneClosing() override;
    void OnTriggerHearerAdded(Component& component) override;

    /// One physics step of `deltaTime` seconds (0 updates contacts without moving anything).
    void Step(float deltaTime);
    /// Brings every collider up to date with its transform (cheap when nothing moved).
    void SyncTransforms();

    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers);

    std::size_t colliderCount() const;
    /// Trigger pairs touching after the last step.
    std::size_t triggerPairCount() const;

    // Used by colliders and bodies.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkDirty(Rigidbody& body);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
