#pragma once
// Brings one drawing of a comic panel to life: any mix of a bob, a pulse, a wobble, a spin, a
// pop-in, a slide-in, a growth and a float-away, all timed from the moment its panel appears
// (the object's activation) in real time. Positions are canvas units, angles degrees.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class ConfigReader;
class TemplateContext;
}  // namespace engine

class ComicMotion final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ComicMotion";

    /// Up-and-down (and sideways) sway: amplitude per axis, seconds per cycle.
    engine::Vector2 bob{0.0f};
    float bobPeriod = 1.2f;
    /// Breathing: a fraction of the size, seconds per cycle.
    float pulse = 0.0f;
    float pulsePeriod = 0.8f;
    /// Rocking about the centre: degrees each way, seconds per cycle.
    float wobble = 0.0f;
    float wobblePeriod = 0.5f;
    /// Turning, degrees per second.
    float spin = 0.0f;
    /// Appears at `delay` seconds, springing from nothing over `popSeconds` (0: no pop).
    float delay = 0.0f;
    float popSeconds = 0.0f;
    /// Arrives from this offset over slideSeconds after the delay (0: no slide).
    engine::Vector2 slideFrom{0.0f};
    float slideSeconds = 0.0f;
    /// Grows from growFrom to growTo times its size over growSeconds after growDelay (0: none).
    float growFrom = 1.0f;
    float growTo = 1.0f;
    float growDelay = 0.0f;
    float growSeconds = 0.0f;
    /// Rises by this offset and shrinks away, again every floatSeconds (0: none).
    engine::Vector2 floatBy{0.0f};
    float floatSeconds = 0.0f;

    /// Seconds since its panel appeared.
    float elapsed() const { return m_time; }
    /// Poses the drawing for `seconds` since its panel appeared.
    void Pose(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    engine::Vector2 m_restPosition{0.0f};
    engine::Vector3 m_restScale{1.0f};
    float m_restAngle = 0.0f;
    float m_time = 0.0f;
};
