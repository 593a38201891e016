#pragma once
// What a movement component asks of its path-finding agent in one frame: a displacement (the
// player's joystick) or a path-finding target with speed settings (the bots).
#include "engine/core/math.h"

#include <functional>

namespace engine {
class NavMeshAgent;
}

/// Reports how a target was taken: accepted, has a path, path pending, path stale.
using PathMoveCallback = std::function<void(bool destinationSet, bool hasPath, bool pathPending, bool pathStale)>;

class MoveCommand {
public:
    virtual ~MoveCommand() = default;
    /// `multiplierSpeed` is the pig's speed factor (speed booster); kinds that build it into
    /// their values ignore it.
    virtual void ApplyTo(engine::NavMeshAgent& agent, float multiplierSpeed) = 0;
};

/// A displacement for this frame, kept on the mesh by the agent. The body turns toward it.
class OffsetMoveCommand final : public MoveCommand {
public:
    engine::Vector3 offset{0.0f};

    void ApplyTo(engine::NavMeshAgent& agent, float multiplierSpeed) override;
};

/// A path-finding target with the agent settings to reach it at.
class PathMoveCommand final : public MoveCommand {
public:
    /// How far from the target a loose target looks for the nearest mesh point.
    static constexpr float SAMPLE_DISTANCE = 50.0f;

    engine::Vector3 target{0.0f};
    /// False: the target is moved to the nearest mesh point (and stays moved in this record).
    bool isStrictTarget = false;
    float acceleration = 8.0f;
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    PathMoveCallback DebugCallback;

    void ApplyTo(engine::NavMeshAgent& agent, float multiplierSpeed) override;
};
