#pragma once
// The endless field. A generated ground is one period of sizeX x sizeZ; every frame the wrapper
// moves each registered object by whole periods so that it lies within half a period of the
// followed centre (the player). When the player has walked more than half a period beyond the
// first generated field, the whole world root is shifted back by one period and the player's
// agents are re-synchronised with their moved transforms. Navigation tiles follow their moved
// transforms by themselves (see engine/nav NavMeshWorld).
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <functional>
#include <vector>

namespace engine {
class ConfigReader;
class NavMeshAgent;
class TemplateContext;
class Transform;
}  // namespace engine
class INavMeshTwistable;

class WorldTwister final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "WorldTwister";

    /// One registered object.
    struct Twister {
        engine::Ref<engine::Transform> transform;
        /// The twistable as an object, so a destroyed one is never called.
        engine::Ref<engine::Object> twistableObject;
        /// Set when the twistable is not a scene object (the caller keeps it alive).
        INavMeshTwistable* plainTwistable = nullptr;

        INavMeshTwistable* navMeshTwistable() const;
        /// Sets the transform's position and warps the twistable from `oldPosition`.
        void MoveTo(const engine::Vector3& position, const engine::Vector3& oldPosition) const;
    };
    using AgentSource = std::function<std::vector<engine::NavMeshAgent*>()>;

    /// The live wrapper of the active scene, found on first use (nullptr when the scene has none).
    static WorldTwister* Instance();
    /// Switches wrapping on or off on the instance (nothing when there is none).
    static void Activate(bool active);

    /// Root of everything that is shifted by whole periods; set in the scene.
    engine::Ref<engine::Transform> world;
    engine::Ref<engine::Transform> center;

    /// Sets the followed centre, the period (x and z of groundSize) and the agents to warp after a
    /// world shift. A period below 2 units on an axis is logged and switches that axis off.
    void Initialize(engine::Transform* centerTransform, const engine::Vector3& groundSize, AgentSource getPlayerAgents);
    /// `twistable` may be nullptr; when it is a component it is called only while it lives.
    void RegisterTwister(engine::Transform& target, INavMeshTwistable* twistable = nullptr);
    /// World root back to the origin and every registration dropped (end of a match).
    void ResetWorld();
    /// The centre's position, or the last one known once the centre has been destroyed.
    engine::Vector3 CenterPosition();

    bool isTwisting() const { return m_isTwisting; }
    void SetTwisting(bool active) { m_isTwisting = active; }
    float sizeX() const { return m_sizeX; }
    float sizeZ() const { return m_sizeZ; }
    std::size_t twisterCount() const { return m_twisters.size(); }
    /// World shifts done since the scene started (match reports).
    int shiftCount() const { return m_shiftCount; }
    /// Objects carried across the field by whole periods (far food and pigs reappearing ahead).
    int objectShiftCount() const { return m_objectShiftCount; }

    /// Moves the world root back when the centre has left [-1/2, 3/2] periods.
    void UpdateWorld();
    /// Brings every registered object within half a period of the centre; drops destroyed ones.
    void UpdateTwisters();

    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Vector3 m_centerPos{0.0f};
    float m_sizeX = 0.0f, m_halfSizeX = 0.0f, m_sizeZ = 0.0f, m_halfSizeZ = 0.0f;
    // Truncated halves, the divisors of the object pass (0: the axis does not wrap).
    int m_halfX = 0, m_halfZ = 0;
    AgentSource m_getPlayerAgents;
    std::vector<Twister> m_twisters;
    std::vector<std::size_t> m_twistersTrash;
    bool m_isTwisting = false;
    int m_shiftCount = 0;
    int m_objectShiftCount = 0;
};
