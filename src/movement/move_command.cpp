/*
 * Both commands act on the agent they are given: one displaces it directly, the other hands it a
 * target and speed settings.
 */
#include "movement/move_command.h"

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/transform.h"

void OffsetMoveCommand::ApplyTo(engine::NavMeshAgent& agent, float /*multiplierSpeed*/) {
    engine::Transform& body = agent.transform();
    body.LookAt(body.position() + offset);  // a zero offset keeps the heading
    agent.Move(offset);
}

void PathMoveCommand::ApplyTo(engine::NavMeshAgent& agent, float multiplierSpeed) {
    agent.SetAngularSpeed(angularSpeed);
    agent.SetSpeed(speed * multiplierSpeed);
    agent.SetAcceleration(acceleration);
    // If no mesh point is in range, the target goes to the agent unchanged.
    if (!isStrictTarget) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(target, hit, SAMPLE_DISTANCE)) target = hit.position;
    }
    const bool destinationSet = agent.SetDestination(target);
    // Reported right after the request, so the path may still be pending.
    if (DebugCallback) DebugCallback(destinationSet, agent.hasPath(), agent.pathPending(), agent.isPathStale());
}
