#pragma once
// The navigation mesh of one scene (a scene service) and the crowd of its agents.
//
// The mesh is tiled on a regular grid; each ground tile adds one quad (see NavMeshSurfaceTile).
// When a tile's transform changes (the world wrapper moving it by whole periods), its mesh tile
// is removed and added again where the tile now stands, and agents that stood on it are moved
// by the same offset. Tiles are synced before every query and every crowd update.
#include "engine/core/math.h"
#include "engine/scene/scene.h"

#include <memory>

namespace engine {

class NavMeshAgent;
class NavMeshSurfaceTile;
struct NavMeshHit;

struct NavMeshSettings {
    /// Grid cell size along x and z; zero takes the footprint of the first tile registered.
    Vector2 tileSize{0.0f, 0.0f};
    /// A corner of the grid; with tileSize zero, the first tile's corner.
    Vector3 origin{0.0f};
    float cellSize = 0.05f;  // vertex quantisation on the ground plane
    float agentClimb = 0.5f;
    float maxAgentRadius = 4.0f;
    int maxTiles = 4096;
    int maxAgents = 256;
};

class NavMeshWorld final : public SceneService {
public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    /// Only before the first tile is registered; later calls are logged and ignored.
    void Configure(const NavMeshSettings& settings);
    const NavMeshSettings& settings() const;

    void OnFramePhase(FramePhase phase) override;
    /// One crowd update of `deltaTime` seconds (long pauses are cut to a few short steps).
    void Update(float deltaTime);
    void SyncTiles();

    /// Where detail matters (the ground the camera shows): a box on the ground plane, `halfSize`
    /// along x and z around `center`. Agents marked lowDetailWhenFar that stand outside it are
    /// stepped every kFarStepFrames frames with the time gone by; the others every frame.
    /// Without a focus (or after ClearFocus) every agent is stepped every frame.
    void SetFocus(const Vector3& center, const Vector2& halfSize);
    void ClearFocus();
    static constexpr int kFarStepFrames = 8;

    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
    int tileCount() const;
    int agentCount() const;

    // Used by the components.
    void Register(NavMeshSurfaceTile& tile);
    void Unregister(NavMeshSurfaceTile& tile);
    void MarkDirty(NavMeshSurfaceTile& tile);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position, bool keepDestination);
    bool WarpNearest(NavMeshAgent& agent, const Vector3& position);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    void Move(NavMeshAgent& agent, const Vector3& offset);
    Vector3 Velocity(const NavMeshAgent& agent) const;
    Vector3 Position(const NavMeshAgent& agent) const;
    bool IsOnMesh(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool PathStale(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
