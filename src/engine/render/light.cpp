/*
 * Loads lights and ambient settings from templates and passes them to the scene's Renderer. A
 * Light registers itself while enabled, whereas RenderSettings copies its values across once, on
 * enable, so Load has to run before that.
 */
#include "engine/render/light.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Light::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("shadowStrength", shadowStrength);
    r.Field("shadowDistance", shadowDistance);
    if (r.Has("shadows")) {
        if (r.node().at("shadows").is_boolean()) {
            bool on = true;
            // A boolean is shorthand: true gives Soft, false gives None.
            r.Field("shadows", on);
            shadows = on ? LightShadows::Soft : LightShadows::None;
        } else {
            std::string kind;
            r.Field("shadows", kind);
            // LightShadows has no hard variant, so "Hard" is accepted and becomes Soft.
            if (kind == "None")
                shadows = LightShadows::None;
            else if (kind == "Soft" || kind == "Hard")
                shadows = LightShadows::Soft;
            else
                r.Fail(r.FieldPath("shadows"), "expected true, false, None or Soft");
        }
    }
}

void Light::OnEnable() { scene().Service<Renderer>().AddLight(*this); }
void Light::OnDisable() {
    // FindService can give null, and then there is no list to leave.
    if (Renderer* renderer = scene().FindService<Renderer>()) renderer->RemoveLight(*this);
}

void RenderSettings::Load(const ConfigReader& r, TemplateContext&) {
    r.Field("skyColor", environment.skyColor);
    r.Field("ambientSky", environment.ambientSky);
    r.Field("ambientGround", environment.ambientGround);
    r.Field("ambientIntensity", environment.ambientIntensity);
}

// Later edits to this component's environment reach the Renderer only on another enable; if
// several are enabled, the last one wins.
void RenderSettings::OnEnable() { scene().Service<Renderer>().environment = environment; }

}  // namespace engine
