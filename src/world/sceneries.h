#pragma once
// The static backdrops behind the loading and evolution screens: showing one moves the main
// camera to its pose and switches its group on.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class ConfigReader;
class GameObject;
class TemplateContext;
class Transform;
}  // namespace engine

class Sceneries final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Sceneries";

    enum class Type : std::int32_t { Loading = 0, Evolution = 1 };
    struct Setup {
        Type type = Type::Loading;
        engine::Ref<engine::Transform> cameraTr;
        engine::Ref<engine::GameObject> group;
    };

    engine::Ref<engine::Camera> mainCamera;
    std::vector<Setup> setups;

    /// The live component of the active scene, found on first use (nullptr when there is none).
    static Sceneries* Instance();

    /// The first setup of that type, or nullptr.
    Setup* GetSetup(Type type);
    /// Moves the main camera to the setup's pose and activates its group. A type without a setup
    /// is logged and ignored.
    void Show(Type type);
    void Hide(Type type);

    /// Fields: mainCamera "path:Camera", setups [{type, cameraTr "path", group "path"}].
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
