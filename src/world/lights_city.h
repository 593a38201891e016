#pragma once
// A traffic light at one crossing of a crossroads. It shows the crossroads' phase for its own
// direction with its three lamps: red, red-yellow during the last 1.5 s before the direction
// opens, green, blinking green during the last 4.5 s before it closes and yellow during the last
// 1.5 s of those. Once it has been knocked (its body woke up) it forgets the crossroads and
// blinks yellow for good.
#include "world/crossroads.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class ConfigReader;
class GameObject;
class Rigidbody;
class TemplateContext;
}  // namespace engine

class LightsCity final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LightsCity";

    enum class State : std::int32_t {
        Off = 0,
        Red = 1,
        RedYellow = 2,
        Green = 3,
        GreenBlink = 4,
        Yellow = 5,
        YellowBlink = 6
    };

    engine::Ref<engine::GameObject> LightRed, LightYellow, LightGreen;
    float timeToBlink = 0.5f;
    Crossroads::Bridge BridgeIndicator = Crossroads::Bridge::None;
    engine::Ref<Crossroads> RefCrossroads;
    engine::Ref<engine::Rigidbody> thisRb;

    State CurrentState() const { return m_currentState; }
    float blinker() const { return m_blinker; }
    /// Every direction bit of the light is open in the crossroads' current phase (false without one).
    bool IsPassageAllowed() const;

    void Start() override;
    void Update() override;

    /// Fields: LightRed, LightYellow, LightGreen (object paths), timeToBlink, BridgeIndicator,
    /// thisRb "path:Rigidbody" (the light's own body when omitted).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void Show(bool red, bool yellow, bool green);
    void Settle();
    void Blink(engine::GameObject* lamp);
    void CheckKnockedOver();

    State m_currentState = State::Off;
    float m_blinker = 0.0f;
};
