#pragma once
// Queries on the active scene's navigation mesh.
#include "engine/core/math.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    /// The point of the mesh nearest to `point`, if one lies within `maxDistance` (a true
    /// distance, not a box). Areas are not distinguished: every walkable surface counts.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);
};

/// Makes the navigation components known to templates: NavMeshSurfaceTile, NavMeshAgent.
void RegisterNavComponents();

}  // namespace engine
