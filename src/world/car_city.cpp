/*
 * Drives a car from one throttle value, m_movementValue, which tweens raise and lower and
 * DriveStep turns into animator parameters and distance. OnTriggerEnter asks a traffic trigger's
 * owner whether the car may pass; if not, the car brakes, subscribes to the owner's state event
 * and enables its own trigger, until OnWaitedStateChanged reverses this. The OffRoadTest routine
 * works the same throttle, so the latest call to EngineGo or EngineStop wins.
 */
#include "world/car_city.h"

#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

#include <algorithm>

// The throttle runs from 0 to 2 and is split in two: at 0.5 the blend is 0.5 and the speed 1, at
// 1.5 the blend is 1 and the speed 1.5.
float CarCity::BlendValue() const { return engine::Clamp01(m_movementValue); }
float CarCity::SpeedValue() const { return std::max(1.0f, m_movementValue); }

CarTraffic* CarCity::currentTraffic() const { return engine::RefCast<CarTraffic>(m_currentTraffic); }

// EngineGo and EngineStop both set this object as their tween's target, so one kill ends whichever
// is running.
void CarCity::KillThrottle() { engine::Tweens::Kill(engine::TweenId(static_cast<const engine::Object*>(this))); }

void CarCity::EngineGo() {
    // Without this, an unfinished EngineStop tween would write the throttle at the same time. The
    // new tween carries on from the current value.
    KillThrottle();
    engine::Tween::To([this] { return m_movementValue; }, [this](float v) { m_movementValue = v; }, MAX_MOVEMENT_VALUE,
                      2.0f)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(engine::Ref<engine::Object>(this));
}

void CarCity::EngineStop() {
    KillThrottle();
    engine::Tween::To([this] { return m_movementValue; }, [this](float v) { m_movementValue = v; }, 0.0f, 1.0f)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(engine::Ref<engine::Object>(this));
}

bool CarCity::CanTheCarPass(const engine::Collider& trigger) const {
    const engine::Collider* own = selfBridgeCollider.Get();
    // Without an own collider the pointer is null and no trigger can match it, so the dereference
    // below is not reached.
    if (&trigger != own) return true;
    return !own->enabled();
}

void CarCity::SetSelfBridge(bool enabled) {
    if (engine::Collider* own = selfBridgeCollider.Get()) own->SetEnabled(enabled);
}

void CarCity::Start() {
    m_movementValue = 0.0f;
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
    EngineGo();
    StartRoutine(OffRoadTest());
    DriveStep();
}

void CarCity::Update() { DriveStep(); }

void CarCity::DriveStep() {
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat(PARAM_BLEND, BlendValue());
        a->SetFloat(PARAM_SPEED, SpeedValue());
    }
    // Half of the full throttle of 2 is 1, so maxVelocity is the true top speed: at 4 units per
    // second, a frame of 0.02 seconds covers 0.08 units.
    const float distance = m_movementValue * 0.5f * maxVelocity * engine::Time::deltaTime();
    if (distance != 0.0f) transform().Translate(transform().forward() * distance, engine::Space::World);
}

void CarCity::OnTriggerEnter(engine::Collider& other) {
    // The car's own rear trigger is ignored, or the car would wait for itself.
    if (!other.CompareTag(TAG_TRAFFIC) || &other == selfBridgeCollider.Get()) return;
    CarTraffic* traffic = other.gameObject().GetComponentInParent<CarTraffic>();
    if (!traffic || traffic == this) return;
    m_currentTraffic = traffic;
    m_currentBridgeCollider = &other;
    if (!traffic->CanTheCarPass(other)) {
        EngineStop();
        // Assigning here replaces any earlier subscription, so the car waits for one owner at a
        // time.
        m_waitSubscription = traffic->OnTrafficStateSet().Subscribe([ref = engine::Ref<CarCity>(this)] {
            if (CarCity* car = ref.Get()) car->OnWaitedStateChanged();
        });
        SetSelfBridge(true);
    } else {
        m_waitSubscription.Reset();
        EngineGo();
        SetSelfBridge(false);
        // This is raised after the own trigger is disabled because the waiting cars respond by
        // calling CanTheCarPass, which reads that collider's state.
        m_onTrafficStateSet.Invoke();
    }
}

void CarCity::OnWaitedStateChanged() {
    if (isDestroyPending()) return;
    CarTraffic* traffic = currentTraffic();
    engine::Collider* trigger = m_currentBridgeCollider.Get();
    // What the car waited for may have gone with its tile or its car: nothing holds it back then.
    const bool canPass = !traffic || !trigger || traffic->CanTheCarPass(*trigger);
    // The event reports a change, not permission: if the trigger is still closed, the car stays
    // subscribed and waits for the next one.
    if (!canPass) return;
    EngineGo();
    m_waitSubscription.Reset();
    SetSelfBridge(false);
    m_onTrafficStateSet.Invoke();
}

void CarCity::TestOffRoad() {
    const engine::Vector3 origin = transform().position() + engine::Vec3::up;
    engine::RaycastHit hit;
    const bool hitRoad =
        engine::Physics::SphereCast(origin, 1.0f, engine::Vec3::down, hit, 100.0f,
                                    engine::Layers::GetMask({"CityRoads"}), engine::QueryTriggerInteraction::Collide);
    // A positive dot product means the car leans less than 90 degrees from upright.
    const bool onRoad = hitRoad && glm::dot(transform().up(), engine::Vec3::up) > 0.0f;
    // Acting only on a change keeps repeated tests from restarting the throttle tween.
    if (onRoad && m_isOffRoad) {
        m_isOffRoad = false;
        EngineGo();
    } else if (!onRoad && !m_isOffRoad) {
        m_isOffRoad = true;
        EngineStop();
    }
}

engine::Routine CarCity::OffRoadTest() {
    // Each car draws its own interval, which spreads the sphere casts of many cars over different
    // frames.
    m_testInterval = engine::Random::Range(0.5f, 1.0f);
    co_await engine::WaitSeconds{m_testInterval};
    while (true) {
        TestOffRoad();
        co_await engine::WaitSeconds{m_testInterval};
    }
}

void CarCity::OnDestroy() {
    m_waitSubscription.Reset();
    // The throttle tween captures a raw this, so it must not outlive the car.
    KillThrottle();
}

void CarCity::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("maxVelocity", maxVelocity);
    ctx.Reference(r, "selfBridgeCollider", selfBridgeCollider);
    ctx.Reference(r, "animator", animator);
}
