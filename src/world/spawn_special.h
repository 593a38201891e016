#pragma once
// A named special place in the scene or in a ground tile (reeds, fences, car and light places,
// building lots), listed by type for food placement.
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
class Transform;
}  // namespace engine

class SpawnSpecial final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SpawnSpecial";

    enum class Type : std::int32_t {
        None = 0,
        Reed = 1,
        Fence = 2,
        InsideFence = 3,
        CityCar = 4,
        CityLights = 5,
        CityBuilding = 6
    };

    Type type = Type::None;

    /// The transforms of every active SpawnSpecial of that type in the active scene, in scene
    /// order. Use them at once: they are not kept alive.
    static std::vector<engine::Transform*> GetPlaces(Type type);
    /// There is no cache; kept for the callers that clear it.
    static void ClearPlacesCache() {}

    /// Fields: specialType (a template's "type" names the component).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
};
