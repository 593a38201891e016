#pragma once
// The on-screen arrow toward the nearest rival pig when none is in view. "Nearest" is measured in
// the camera's view plane (what the player sees as distance on the screen), not in the world. Pigs
// are tracked from their spawn; destroyed ones are dropped after the pass that finds them. The
// arrow object is shown and hidden, so this component must not sit on it or below it.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace engine {
class Camera;
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine

class ArrowHints final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ArrowHints";

    /// The view pigs are tested in; the main camera when unset.
    engine::Ref<engine::Camera> testCamera;
    /// The arrow on the screen, turned about its own z axis.
    engine::Ref<engine::Transform> arrow;
    bool IsOnDisplay = false;
    /// Tracked pig bodies, in the order they were tracked.
    std::vector<engine::Ref<engine::Transform>> trackingSet;
    std::vector<engine::Ref<engine::Transform>> trackingTrash;

    /// The live one in the active scene, found on first use; nullptr when there is none.
    static ArrowHints* Instance();

    /// Tracks a pig body (once).
    void Track(engine::Transform& pigTransform);
    void Clear();
    /// target minus the camera's position, without its part along the camera's forward.
    engine::Vector3 CameraPlanarDistanceTo(const engine::Vector3& target) const;

    void LateUpdate() override;

    /// References "testCamera" and "arrow"; "isOnDisplay".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Camera* ViewCamera() const;
    void ShowArrow(bool show);
};
