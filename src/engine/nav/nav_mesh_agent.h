#pragma once
// A walker on the navigation mesh, steered by the scene's crowd on the Navigation phase. The
// agent writes its position to its transform every frame; when someone else moves the transform
// (the world wrapper, physics pushing it out of a wall) the agent is warped there first.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {

class ConfigReader;
class TemplateContext;
class NavMeshWorld;

class NavMeshAgent final : public Behaviour {
public:
    static constexpr const char* kTypeName = "NavMeshAgent";

    /// Puts the agent on the mesh point nearest to `position`, dropping its path. False (and a
    /// log line) when no mesh is near.
    bool Warp(const Vector3& position);
    /// Warp for an object carried by whole periods of a wrapped ground. The ground is carried
    /// tile by tile, so along one edge of the wrapped field a strip narrower than a tile has no
    /// ground yet; a point there goes to the nearest mesh point within two grid cells (the
    /// strip, and a water tile that may lie beyond it). False (and a log line) when none is.
    bool WarpNearest(const Vector3& position);
    /// Asks for a path to the mesh point nearest to `target`. False (and a log line) when the
    /// agent or the target is off the mesh; the old path is kept then.
    bool SetDestination(const Vector3& target);
    /// The accepted destination (on the mesh), or zero when none was ever set.
    const Vector3& destination() const { return m_destination; }
    void ResetPath();
    /// Moves by `offset` along the surface now; stops at the mesh edge (a water tile).
    void Move(const Vector3& offset);

    bool isStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    float speed() const { return m_speed; }
    void SetSpeed(float speed);
    float acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    /// Degrees per second the transform turns toward the velocity, when updateRotation is set.
    float angularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    bool updateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool update) { m_updateRotation = update; }
    /// Whether the agent steers around other agents and keeps its distance from them (on by
    /// default). Off, it walks through them, as pigs must to get their mouths over each other.
    bool avoidsAgents() const { return m_avoidsAgents; }
    void SetAvoidsAgents(bool avoids);
    /// How many velocities the agent weighs when it steers around others: High (the default)
    /// samples the most; walkers that only wander do as well with Low at a fraction of the cost.
    enum class ObstacleAvoidanceType : std::int32_t { Low = 1, Medium = 2, Good = 3, High = 4 };
    ObstacleAvoidanceType obstacleAvoidanceType() const { return m_avoidanceType; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
    /// A walker nobody needs to see move smoothly (a wandering animal): while it is outside the
    /// crowd's focus it is stepped every few frames with the time gone by, instead of every
    /// frame (see NavMeshWorld::SetFocus). Off by default.
    bool lowDetailWhenFar() const { return m_lowDetailWhenFar; }
    void SetLowDetailWhenFar(bool low) { m_lowDetailWhenFar = low; }
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);

    Vector3 velocity() const;
    /// Where the agent is on the mesh (its transform gets it on the Navigation phase).
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    /// The path runs over tiles that have since moved or gone.
    bool isPathStale() const;
    float remainingDistance() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Fields: speed, acceleration, angularSpeed, radius, height, updateRotation, avoidsAgents,
    /// obstacleAvoidanceType (1 Low to 4 High), enabled.
    void Load(const ConfigReader& reader, TemplateContext& context);

private:
    friend class NavMeshWorld;
    void ParamsChanged();

    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_updateRotation = true;
    bool m_avoidsAgents = true;
    ObstacleAvoidanceType m_avoidanceType = ObstacleAvoidanceType::High;
    bool m_lowDetailWhenFar = false;
    bool m_isStopped = false;
    bool m_hasDestination = false;
    Vector3 m_destination{0.0f};
    Vector3 m_lastWritten{0.0f};
    int m_index = -1;  // crowd slot
    NavMeshWorld* m_world = nullptr;
};

}  // namespace engine
