/*
 * Forwards a position query to the active scene's NavMeshWorld. The result is reset first, so with
 * no active scene or no such service the caller gets false and an empty hit.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/assets/prefab.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface_tile.h"
#include "engine/nav/nav_mesh_world.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
    hit = NavMeshHit{};
    Scene* scene = Scene::Active();
    if (!scene) return false;
    NavMeshWorld* world = scene->FindService<NavMeshWorld>();
    return world && world->SamplePosition(point, maxDistance, hit);
}

void RegisterNavComponents() {
    RegisterComponent<NavMeshSurfaceTile>();
    RegisterComponent<NavMeshAgent>();
}

}  // namespace engine
