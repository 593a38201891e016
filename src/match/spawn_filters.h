#pragma once
// Which spawn obstacles block a candidate pose, by the kind of thing being placed. Each answers
// whether an obstacle of the given type blocks.
#include "world/spawn_obstacle.h"

struct SpawnFilters {
    using Type = SpawnObstacle::ObstacleType;

    /// Everything blocks but None.
    static bool NO_SPAWN_FILTER_BASIC(Type type) { return type != Type::None; }
    /// Roads do not block (bots may start on a road).
    static bool NO_SPAWN_FILTER_ALLOW_ROAD(Type type) { return type != Type::None && type != Type::Road; }
    /// Water does not block (reeds stand in it).
    static bool NO_SPAWN_FILTER_ALLOW_WATER(Type type) { return type != Type::None && type != Type::Water; }
    /// Pens do not block (animals and garden beds go inside them).
    static bool NO_SPAWN_FILTER_ALLOW_FENCE_ZONE(Type type) { return type != Type::None && type != Type::FenceZone; }
};
