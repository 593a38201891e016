#pragma once
// Private to engine/physics: the Bullet side of colliders and bodies. Nothing outside this folder
// includes it, so Bullet stays out of the engine's public headers.
#include "engine/core/math.h"
#include "engine/scene/transform.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

/// How a collider takes part in the simulation.
enum class ProxyRole {
    Static,     // no Rigidbody: pairs only with movers and queries
    Follower,   // moves with its transform (kinematic body, or a dynamic body's extra collider)
    Simulated,  // the one collider a dynamic body is simulated with
};

// Broadphase groups. Statics do not collide with statics; queries see everything.
inline constexpr int kGroupStatic = 1 << 6;
inline constexpr int kGroupMover = 1 << 7;
inline constexpr int kGroupQuery = 1 << 8;

struct ColliderProxy final : TransformWatcher {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // attached Rigidbody, if any
    ProxyRole role = ProxyRole::Static;
    std::unique_ptr<btCollisionShape> shape;  // declared first: outlives the object
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    Vector3 syncedScale{0.0f};
    GameObject* gameObject = nullptr;  // the collider's, looked at every frame for a changed layer
    int layer = 0;
    // A component of the collider's object, or of its body's, hears triggers: without one on
    // either side a trigger pair would tell nobody, so none is made.
    bool hears = true;
    bool dirty = true;
    bool inWorld = false;
    bool teleported = false;  // a simulated body moved by someone else this step
    std::size_t slot = 0;     // index in the world's proxy list
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t dirtySlot = kNotListed;  // index in the world's list of proxies to rebuild
    // The world's list of proxies whose transform moved since their poses were last synced, and
    // this one's index in it: queries sync only those instead of looking at every collider.
    std::vector<ColliderProxy*>* moved = nullptr;
    std::size_t movedSlot = kNotListed;
    void OnTransformMoved() override {
        if (movedSlot != kNotListed || !moved) return;
        movedSlot = moved->size();
        moved->push_back(this);
    }
};

struct BodyProxy {
    Rigidbody* body = nullptr;
    ColliderProxy* simulated = nullptr;  // the collider it is simulated with, if any
    btRigidBody* rigid = nullptr;        // simulated->object as a rigid body
    // Pose of the simulated shape's center relative to the body's transform (no scale).
    btTransform shapeInBody = btTransform::getIdentity();
    // The colliders attached to it, so a change to the body touches only them.
    std::vector<ColliderProxy*> colliders;
};

/// The shape for a collider at its current world scale (or `scale` when given).
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vector3& scale);
/// World pose of the shape's center for an object pose.
btTransform ShapePose(const Collider& collider, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale);

}  // namespace engine
