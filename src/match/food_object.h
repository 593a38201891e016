#pragma once
// A passive edible thing: props, plants, people and animals that wander or walk between
// waypoints, and the spinning coins and boosters. It remembers which eaters touching it are big
// enough to eat it, and tells the spawner when it has been eaten.
#include "match/base_food.h"
#include "world/inav_mesh_twistable.h"
#include "world/spawn_special.h"

#include <string>
#include <vector>

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

class HumanWaypoint;

class FoodObject : public BaseFood, public INavMeshTwistable {
public:
    static constexpr const char* kTypeName = "FoodObject";
    static constexpr const char* TAG_WAYPOINT = "Waypoint";
    static constexpr float NAV_CHANGE_PERIOD_MIN = 1.0f;
    static constexpr float NAV_CHANGE_PERIOD_MAX = 3.0f;
    static constexpr float NAV_DISTANCE = 40.0f;
    /// Degrees per second a coin or booster turns about the world up axis.
    static constexpr float SPIN_SPEED = 180.0f;

    std::int32_t spawnId = 0;
    SpawnSpecial::Type specialType = SpawnSpecial::Type::None;
    bool isGarden = false;
    bool isCoin = false;
    bool isGift = false;
    bool isBooster = false;
    engine::Ref<engine::NavMeshAgent> navAgent;
    std::string additionalParams;
    /// The ground's pedestrian waypoints (a walker that follows them carries a WaypointWalker).
    std::vector<engine::Ref<HumanWaypoint>> navWaypoints;
    bool isNavigatingByWaypoins = false;
    float navChangeTimer = 0.0f;
    engine::Ref<engine::Transform> rotatingTr;
    std::vector<engine::Ref<FoodConsumer>> currentConsumers;

    void Initialize() override;
    void AddConsumer(FoodConsumer& consumer) override;
    void RemoveConsumer(FoodConsumer& consumer) override;
    /// Marks it eaten, destroys its object (end of frame) and tells the spawner.
    void BeConsumed() override;
    void WarpByTwister(const engine::Vector3& position, const engine::Vector3& oldPosition) override;

    void Start() override;
    void Update() override;

    /// Fields of BaseFood plus spawnId, specialType, isGarden, isCoin, isGift, isBooster,
    /// navAgent (reference), additionalParams.
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    float m_unspunSeconds = 0.0f;  // spin time not yet turned (nothing was drawn)
};
