/*
 * Holds an agent's tuning values and hands its path and movement requests to the NavMeshWorld it
 * is registered with. OnEnable asks the scene's world to add the agent, and m_world is set only if
 * that works. Until then the queries fall back to zero, false or the transform's position, and
 * setters just keep their value. After that, ParamsChanged pushes each new value on to the crowd.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/assets/config_reader.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!m_world) {
        Log::Warning("NavMeshAgent on '{}': Warp needs an active agent on a navigation mesh", name());
        return false;
    }
    // Cleared before the call because the world's Warp syncs the tiles first, and an agent carried
    // along there with this flag set would have its old target requested again.
    m_hasDestination = false;
    return m_world->Warp(*this, position, false);
}

bool NavMeshAgent::WarpNearest(const Vector3& position) {
    if (!m_world) {
        Log::Warning("NavMeshAgent on '{}': Warp needs an active agent on a navigation mesh", name());
        return false;
    }
    m_hasDestination = false;
    return m_world->WarpNearest(*this, position);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!m_world) {
        Log::Warning("NavMeshAgent on '{}': SetDestination needs an active agent on a navigation mesh", name());
        return false;
    }
    return m_world->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (m_world) m_world->ResetPath(*this);
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (m_world) m_world->Move(*this, offset);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    m_isStopped = stopped;
    ParamsChanged();
}

void NavMeshAgent::SetSpeed(float speed) {
    // With zero as the first argument a NaN speed compares false and becomes 0, just as -2 does.
    m_speed = std::max(0.0f, speed);
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    m_acceleration = std::max(0.0f, acceleration);
    ParamsChanged();
}

void NavMeshAgent::SetRadius(float radius) {
    // The crowd's query ranges are multiples of the radius, so a radius of zero would leave the
    // agent blind to its surroundings.
    m_radius = std::max(0.01f, radius);
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float height) {
    m_height = std::max(0.01f, height);
    ParamsChanged();
}

void NavMeshAgent::SetAvoidsAgents(bool avoids) {
    m_avoidsAgents = avoids;
    ParamsChanged();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
    m_avoidanceType = type;
    ParamsChanged();
}

void NavMeshAgent::ParamsChanged() {
    // Nothing is lost while there is no world: AddAgent reads all these fields when the agent is
    // added.
    if (m_world) m_world->ApplyParams(*this);
}

Vector3 NavMeshAgent::velocity() const { return m_world ? m_world->Velocity(*this) : Vector3(0.0f); }
Vector3 NavMeshAgent::nextPosition() const { return m_world ? m_world->Position(*this) : transform().position(); }
bool NavMeshAgent::isOnNavMesh() const { return m_world && m_world->IsOnMesh(*this); }
bool NavMeshAgent::hasPath() const { return m_world && m_world->HasPath(*this); }
bool NavMeshAgent::pathPending() const { return m_world && m_world->PathPending(*this); }
bool NavMeshAgent::isPathStale() const { return m_world && m_world->PathStale(*this); }
float NavMeshAgent::remainingDistance() const { return m_world ? m_world->RemainingDistance(*this) : 0.0f; }

void NavMeshAgent::OnEnable() { scene().Service<NavMeshWorld>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (m_world) m_world->RemoveAgent(*this);
}

void NavMeshAgent::Load(const ConfigReader& reader, TemplateContext& /*context*/) {
    reader.Field("speed", m_speed);
    reader.Field("acceleration", m_acceleration);
    reader.Field("angularSpeed", m_angularSpeed);
    reader.Field("radius", m_radius);
    reader.Field("height", m_height);
    reader.Field("updateRotation", m_updateRotation);
    reader.Field("avoidsAgents", m_avoidsAgents);
    reader.Field("obstacleAvoidanceType", m_avoidanceType);
    if (m_avoidanceType < ObstacleAvoidanceType::Low || m_avoidanceType > ObstacleAvoidanceType::High)
        reader.Fail("obstacleAvoidanceType", "must be 1 (Low) to 4 (High)");
    if (m_speed < 0.0f) reader.Fail("speed", "must not be negative");
    if (m_acceleration < 0.0f) reader.Fail("acceleration", "must not be negative");
    // The negated comparison rejects NaN as well.
    if (!(m_radius > 0.0f)) reader.Fail("radius", "must be positive");
    if (!(m_height > 0.0f)) reader.Fail("height", "must be positive");
    bool enabled = true;
    reader.Field("enabled", enabled);
    // Comes after the fields, because AddAgent copies them into the crowd when the agent is
    // enabled.
    SetEnabled(enabled);
}

}  // namespace engine
