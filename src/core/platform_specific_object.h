#pragma once
#include "core/platform_specific_manager.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

/// Applies its platform behaviours to its object when it wakes. In a template:
/// { "type": "PlatformSpecificObject", "behaviours": [2] } (integers of the Behaviour values).
class PlatformSpecificObject : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PlatformSpecificObject";

    std::vector<PlatformSpecificManager::Behaviour> behaviours;

    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
    void Awake() override;
};
