/*
 * Forwards static physics calls to the PhysicsWorld of the active scene and holds the process-wide
 * settings: layer masks, gravity and whether queries hit triggers. Without an active scene the
 * queries report nothing. Worlds pull the settings instead of being told of them: they compare the
 * matrix version and the gravity with the values they last used. ComputePenetration stands apart
 * from any scene: it rejects distant pairs cheaply, then builds temporary Bullet shapes and
 * measures their overlap.
 */
#include "engine/physics/physics.h"

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Bit b of masks[a] says whether layers a and b collide. Each pair is stored in both rows, and
// everything collides until told otherwise. A change to the masks must also raise version, or
// worlds keep their old pairs.
struct Settings {
    std::array<std::uint32_t, 32> masks;
    std::uint64_t version = 1;
    bool queriesHitTriggers = true;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    Settings() { masks.fill(0xffffffffu); }
};

Settings& Global() {
    // Built on first use, so code that runs during static initialisation can already read it.
    static Settings settings;
    return settings;
}

PhysicsWorld* ActiveWorld() {
    Scene* scene = Scene::Active();
    return scene ? &scene->Service<PhysicsWorld>() : nullptr;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// A collision world used only to run Bullet's pair tests on shapes that are not in any scene.
btCollisionWorld& Scratch() {
    struct World {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher{&config};
        btDbvtBroadphase broadphase;
        btCollisionWorld world{&dispatcher, &broadphase, &config};
    };
    // The world points at the three members declared before it, so their order matters: members
    // are destroyed in reverse, and the world goes first. Being one shared instance, it is not for
    // use from two threads at once.
    static World scratch;
    return scratch.world;
}

}  // namespace

std::uint32_t CollisionMaskOfLayer(int layer) { return ValidLayer(layer) ? Global().masks[layer] : 0u; }
std::uint64_t LayerMatrixVersion() { return Global().version; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    return world ? world->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared here too, so the vector is also empty when there is no active scene.
    results.clear();
    PhysicsWorld* world = ActiveWorld();
    return world ? world->OverlapSphereNonAlloc(center, radius, results, layerMask, triggers) : 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

namespace {
// Whether two oriented boxes (centre, axes as columns, half extents) are more than `slack` apart
// along one of the fifteen separating axes.
bool BoxesApart(const Vector3& ca, const glm::mat3& ra, const Vector3& ha, const Vector3& cb, const glm::mat3& rb,
                const Vector3& hb, float slack) {
    const Vector3 d = cb - ca;
    auto apartOn = [&](const Vector3& axis) {
        const float length2 = glm::dot(axis, axis);
        // The face axes tested first cover the parallel case. A near-zero axis would leave only
        // rounding noise to compare.
        if (length2 < 1e-10f) return false;  // parallel edges give no axis
        float reachA = 0.0f, reachB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reachA += ha[i] * std::abs(glm::dot(ra[i], axis));
            reachB += hb[i] * std::abs(glm::dot(rb[i], axis));
        }
        // The axis is not normalised, so both sides carry its length and slack has to be scaled by
        // it as well. For unit cubes 1.5 apart on x, that axis gives 1.5 > 0.5 + 0.5 + 0.001, so
        // they are apart.
        return std::abs(glm::dot(d, axis)) > reachA + reachB + slack * std::sqrt(length2);
    };
    // Six face normals first, then the nine edge cross products; one separating axis settles it.
    for (int i = 0; i < 3; ++i)
        if (apartOn(ra[i]) || apartOn(rb[i])) return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (apartOn(glm::cross(ra[i], rb[j]))) return true;
    return false;
}
}  // namespace

bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // Cleared first, so a false return leaves both outputs at zero.
    direction = Vector3(0.0f);
    distance = 0.0f;
    // Most callers test poses far from most shapes (placement against every obstacle): spheres
    // around the two shapes, good for any rotation, rule those out before any shape is built.
    auto reach = [](const Collider& c) {
        const Bounds b = c.bounds();
        // Offset of the bounds from the object plus their half diagonal. Two unit cubes centred on
        // their objects reach 0.866 each, so positions more than about 1.733 apart end the test
        // here.
        return glm::length(b.center - c.transform().position()) + glm::length(b.extents);
    };
    const float apart = glm::length(positionA - positionB);
    if (std::isfinite(apart) && apart > reach(a) + reach(b) + 1e-3f) return false;
    // Two boxes (most obstacles and foods) are told apart exactly without building shapes.
    if (a.shape() == ColliderShape::Box && b.shape() == ColliderShape::Box) {
        const auto& boxA = static_cast<const BoxCollider&>(a);
        const auto& boxB = static_cast<const BoxCollider&>(b);
        // The slack leaves near-touching boxes to the Bullet test below, so rounding here cannot
        // dismiss a real overlap.
        if (BoxesApart(a.WorldCenter(positionA, rotationA), glm::mat3_cast(rotationA), boxA.WorldHalfExtents(),
                       b.WorldCenter(positionB, rotationB), glm::mat3_cast(rotationB), boxB.WorldHalfExtents(), 1e-3f))
            return false;
    }
    const Vector3 scaleA = glm::abs(a.transform().lossyScale());
    const Vector3 scaleB = glm::abs(b.transform().lossyScale());
    std::unique_ptr<btCollisionShape> shapeA = MakeShape(a, scaleA);
    std::unique_ptr<btCollisionShape> shapeB = MakeShape(b, scaleB);
    // The collision objects hold bare pointers to the shapes. Declared after them, they are
    // destroyed before them.
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapeA.get());
    objectB.setCollisionShape(shapeB.get());
    objectA.setWorldTransform(ShapePose(a, positionA, rotationA, scaleA));
    objectB.setWorldTransform(ShapePose(b, positionB, rotationB, scaleB));

    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* first = nullptr;
        float depth = 0.0f;
        btVector3 direction{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet reports penetration as a negative distance. Depth starts at 0, so points that
            // are still separated are never recorded.
            const float d = -cp.getDistance();
            if (d > depth) {
                depth = d;
                // Bullet's normal points from its second body towards its first, and it may take
                // the pair in either order. Flipping it when A is not first makes the direction
                // lead out of B in both cases.
                direction = w0->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    } deepest;
    deepest.first = &objectA;
    Scratch().contactPairTest(&objectA, &objectB, deepest);
    // Shapes that only touch (shared faces of neighbouring tiles) do not overlap.
    constexpr float kTouching = 1e-4f;
    if (deepest.depth <= kTouching || deepest.direction.length2() < 1e-12f) return false;
    direction = glm::normalize(FromBt(deepest.direction));
    distance = deepest.depth;
    return true;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) { return collider.ClosestPoint(point); }

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = ActiveWorld()) world->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must be within 0..31", layerA, layerB);
        return;
    }
    Settings& s = Global();
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        // Both rows change together, because Collides in the physics world reads just one of them.
        // Ignoring layers 3 and 5 clears bit 5 of masks[3] and bit 3 of masks[5].
        s.masks[layerA] &= ~bitB;
        s.masks[layerB] &= ~bitA;
    } else {
        s.masks[layerA] |= bitB;
        s.masks[layerB] |= bitA;
    }
    // Raised even when no bit changed; each world then rebuilds its colliders at its next sync, so
    // avoid calling this every frame.
    ++s.version;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !((Global().masks[layerA] >> layerB) & 1u);
}

std::uint32_t Physics::CollisionMaskOf(int layer) { return CollisionMaskOfLayer(layer); }

bool Physics::queriesHitTriggers() { return Global().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Global().queriesHitTriggers = hit; }
Vector3 Physics::gravity() { return Global().gravity; }
// Nothing is notified here; a world picks up the new value at its next step.
void Physics::SetGravity(const Vector3& gravity) { Global().gravity = gravity; }

void RegisterPhysicsComponents() {
    RegisterComponent<BoxCollider>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<CapsuleCollider>();
    RegisterComponent<Rigidbody>();
}

}  // namespace engine
