#pragma once
// A shape nothing may be spawned into (water, fences, roads, agents, boosters). Obstacles join a
// registry when they wake and leave it for good the first time they are disabled; food placement
// asks the registry whether a pose is free.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Collider;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class SpawnObstacle final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SpawnObstacle";

    enum class ObstacleType : std::int32_t {
        None = 0,
        Object = 1,
        Water = 2,
        Agent = 3,
        FenceZone = 4,
        Road = 5,
        Booster = 6
    };
    using TypeFilter = std::function<bool(ObstacleType)>;

    ObstacleType obstacleType = ObstacleType::None;
    /// The shape to keep free; the first collider on this object when the template names none.
    engine::Ref<engine::Collider> obstacleCollider;

    /// Whether `collider`, placed at position/rotation, overlaps an active obstacle that the
    /// filter accepts (the first found ends the search). strictCheck does not change the result.
    static bool TestCollision(bool strictCheck, const TypeFilter& filter, const engine::Collider& collider,
                              const engine::Vector3& position, const engine::Quaternion& rotation);
    static const std::vector<engine::Ref<SpawnObstacle>>& activeObstacles();
    /// Direction and distance of the last overlap found (diagnostics).
    static inline engine::Vector3 penetrationDirection{0.0f};
    static inline float penetrationDistance = 0.0f;

    void Awake() override;
    void OnDisable() override;

    /// Fields: obstacleType, obstacleCollider "path:Collider".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
