#pragma once
// A fixed way to place the game camera, for scene bindings: the match view, or a view of a
// target (a pig on a menu stand) from in front, which also ends the player camera's following.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine

struct CameraConfiguration {
    engine::Vector3 position{0.0f};
    /// Euler angles, degrees.
    engine::Vector3 rotation{0.0f};

    void Read(engine::ConfigReader& r);
};

class CameraManager final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CameraManager";

    engine::Ref<engine::Camera> gameCamera;
    CameraConfiguration gameMode;
    CameraConfiguration sceneMode;
    float distance = 0.0f;

    /// The first instance that started and still lives; nullptr when none.
    static CameraManager* Instance();

    /// No target: the match view (gameMode). A target: the player camera stops following and
    /// turns perspective, and the game camera looks at the target from `distance` in front of it
    /// (scaled by the target's local scale). Nothing without a game camera.
    void SetCameraPosition(engine::Transform* target);

    void Start() override;

    /// Reference "gameCamera"; records "gameMode", "sceneMode"; "distance".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
