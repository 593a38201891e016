#pragma once
// A directional light: it shines along its transform's forward. The first enabled one lights the
// scene and, when shadows are on, casts soft shadows.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ConfigReader;
class TemplateContext;

enum class LightShadows { None, Soft };

class Light final : public Behaviour {
public:
    static constexpr const char* kTypeName = "Light";

    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    /// 0 no darkening, 1 full.
    float shadowStrength = 0.75f;
    /// How far from the camera shadows are drawn (world units).
    float shadowDistance = 80.0f;

    void Load(const ConfigReader& r, TemplateContext& ctx);
    void OnEnable() override;
    void OnDisable() override;
};

/// The scene's sky and ambient light, held by its Renderer. The component form lets a scene
/// template set them: {"type": "RenderSettings", "skyColor": "#8FD3FF", "ambientSky": ...}.
struct RenderEnvironment {
    Color skyColor = Color::FromHex(0x9BD4F5);
    /// Ambient light from above and from below, blended by the surface normal.
    Color ambientSky = Color::FromHex(0xB9D7EA);
    Color ambientGround = Color::FromHex(0x8A7F73);
    float ambientIntensity = 1.0f;
};

class RenderSettings final : public Behaviour {
public:
    static constexpr const char* kTypeName = "RenderSettings";
    RenderEnvironment environment;
    void Load(const ConfigReader& r, TemplateContext& ctx);
    void OnEnable() override;
};

}  // namespace engine
