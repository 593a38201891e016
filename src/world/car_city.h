#pragma once
// A city car: drives straight along its forward direction with an animated throttle, waits at
// "Traffic" triggers whose owner says no (a closed crossing, or the rear trigger of a stopped car
// ahead), and stops for good while it is off the road or tipped over. A stopped car enables its
// own rear trigger, so the car behind it queues; when it drives on it raises OnTrafficStateSet
// and releases that car in turn.
#include "world/car_traffic.h"

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class Collider;
class ConfigReader;
class TemplateContext;
}  // namespace engine

class CarCity final : public CarTraffic {
public:
    static constexpr const char* kTypeName = "CarCity";
    static constexpr const char* PARAM_BLEND = "Blend";
    static constexpr const char* PARAM_SPEED = "Speed";
    static constexpr float MAX_MOVEMENT_VALUE = 2.0f;

    float maxVelocity = 4.0f;
    engine::Ref<engine::Collider> selfBridgeCollider;
    engine::Ref<engine::Animator> animator;

    float movementValue() const { return m_movementValue; }
    float BlendValue() const;
    float SpeedValue() const;
    bool isOffRoad() const { return m_isOffRoad; }
    CarTraffic* currentTraffic() const;
    bool isWaiting() const { return static_cast<bool>(m_waitSubscription); }
    /// The interval of the off-road test once it has been drawn (0 before).
    float offRoadTestInterval() const { return m_testInterval; }

    /// Throttle to full over 2 s, easing in.
    void EngineGo();
    /// Throttle to zero over 1 s, easing out.
    void EngineStop();
    /// One off-road test now (the routine runs it every interval).
    void TestOffRoad();

    engine::Event<>& OnTrafficStateSet() override { return m_onTrafficStateSet; }
    bool CanTheCarPass(const engine::Collider& trigger) const override;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    /// Fields: maxVelocity, selfBridgeCollider "path:Collider", animator "path:Animator".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

private:
    void DriveStep();
    void OnWaitedStateChanged();
    void SetSelfBridge(bool enabled);
    void KillThrottle();
    engine::Routine OffRoadTest();

    float m_movementValue = 0.0f;
    engine::Ref<engine::Behaviour> m_currentTraffic;
    engine::Ref<engine::Collider> m_currentBridgeCollider;
    bool m_isOffRoad = false;
    float m_testInterval = 0.0f;
    engine::Subscription m_waitSubscription;
    engine::Event<> m_onTrafficStateSet;
};
