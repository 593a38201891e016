#pragma once
#include "engine/core/math.h"

/// Something the world wrapper moves by whole periods that has to carry more than its transform
/// along (a path-finding agent and its destination): walking foods and bot movement.
class INavMeshTwistable {
public:
    virtual ~INavMeshTwistable() = default;
    /// Called after the transform was set to `position`; it stood at `oldPosition` before.
    virtual void WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) = 0;
};
