/*
 * Keeps a shared list of obstacles and tests a collider against them at a proposed pose. Awake
 * adds an obstacle, OnDisable removes it, and activeObstacles drops dead references before handing
 * the list out. TestCollision walks that list with a cheap distance check ahead of the exact
 * physics query.
 */
#include "world/spawn_obstacle.h"

#include "engine/assets/prefab.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace {

// A function-local static is created on first use, so the list exists whichever obstacle wakes
// first.
std::vector<engine::Ref<SpawnObstacle>>& Registry() {
    static std::vector<engine::Ref<SpawnObstacle>> registry;
    return registry;
}

}  // namespace

// The result refers to the shared list itself, so obstacles must not be created or disabled while
// a caller iterates over it.
const std::vector<engine::Ref<SpawnObstacle>>& SpawnObstacle::activeObstacles() {
    std::erase_if(Registry(), [](const engine::Ref<SpawnObstacle>& o) { return !o; });
    return Registry();
}

bool SpawnObstacle::TestCollision(bool /*strictCheck*/, const TypeFilter& filter, const engine::Collider& collider,
                                  const engine::Vector3& position, const engine::Quaternion& rotation) {
    // A sphere around the tested shape, good for any rotation, rules out most obstacles by their
    // boxes before the exact test.
    const engine::Bounds own = collider.bounds();
    // The offset from origin to box centre plus the half diagonal bounds the shape under rotation
    // about its origin. An offset of 1 and extents (1, 2, 2) give 1 + 3 + 0.001 = 4.001.
    const float reach = glm::length(own.center - collider.transform().position()) + glm::length(own.extents) + 1e-3f;
    for (const auto& ref : activeObstacles()) {
        const SpawnObstacle* obstacle = ref.Get();
        // An empty filter accepts nothing, so the test then reports no collision.
        if (!obstacle || !filter || !filter(obstacle->obstacleType)) continue;
        const engine::Collider* other = obstacle->obstacleCollider.Get();
        if (!other || other == &collider) continue;
        const engine::Bounds box = other->bounds();
        // Clamping gives the point of the box closest to `position`. If the position lies inside
        // the box, the distance is 0 and the exact test runs.
        const engine::Vector3 nearest = glm::clamp(position, box.min(), box.max());
        if (glm::dot(nearest - position, nearest - position) > reach * reach) continue;
        const engine::Transform& t = other->transform();
        engine::Vector3 direction{0.0f};
        float distance = 0.0f;
        if (engine::Physics::ComputePenetration(collider, position, rotation, *other, t.position(), t.rotation(),
                                                direction, distance)) {
            // The first overlap found ends the search, so these values describe that obstacle, not
            // necessarily the deepest overlap. Without a hit they keep their earlier contents, so
            // read them only after a true result.
            penetrationDirection = direction;
            penetrationDistance = distance;
            return true;
        }
    }
    return false;
}

void SpawnObstacle::Awake() {
    // A collider set in the template takes precedence; the object's own one is the fallback.
    if (!obstacleCollider) obstacleCollider = GetComponent<engine::Collider>();
    Registry().emplace_back(this);
}

void SpawnObstacle::OnDisable() {
    std::erase_if(Registry(), [this](const engine::Ref<SpawnObstacle>& o) { return !o || o.Get() == this; });
}

void SpawnObstacle::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("obstacleType", obstacleType);
    ctx.Reference(r, "obstacleCollider", obstacleCollider);
}
