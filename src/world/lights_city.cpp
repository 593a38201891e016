/*
 * Runs a traffic light as a small state machine on top of the crossroads' phase. Update first
 * checks whether the light was knocked, then compares IsPassageAllowed and the phase timer with
 * the current state and switches the lamps on a change. Settle jumps straight to plain red or
 * green and is the way out whenever the phase has changed. Without a crossroads the machine stays
 * in YellowBlink.
 */
#include "world/lights_city.h"

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace {

// A missing lamp is ignored, and SetActive is called only on a real change, so repeated calls per
// frame cost little.
void SetLamp(const engine::Ref<engine::GameObject>& lamp, bool on) {
    if (engine::GameObject* go = lamp.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

bool LightsCity::IsPassageAllowed() const {
    const Crossroads* crossroads = RefCrossroads.Get();
    if (!crossroads) return false;
    // Clearing the open bits from the indicator leaves the ones still closed. An indicator of Left
    // and Right with only Left open leaves Right, so passage is refused.
    return (BridgeIndicator & ~crossroads->BridgeState()) == Crossroads::Bridge::None;
}

void LightsCity::Show(bool red, bool yellow, bool green) {
    SetLamp(LightRed, red);
    SetLamp(LightYellow, yellow);
    SetLamp(LightGreen, green);
}

void LightsCity::Settle() {
    if (IsPassageAllowed()) {
        m_currentState = State::Green;
        Show(false, false, true);
    } else {
        m_currentState = State::Red;
        Show(true, false, false);
    }
}

// The lamp is lit in the first half of each period. With timeToBlink 0.5, a timer of 0.6 gives
// phase 0.2 and light, while 0.8 gives 0.6 and dark. A period of zero or less keeps the phase at
// 0, so the lamp stays lit.
void LightsCity::Blink(engine::GameObject* lamp) {
    m_blinker += engine::Time::deltaTime();
    const float phase = timeToBlink > 0.0f ? std::fmod(m_blinker, timeToBlink) / timeToBlink : 0.0f;
    if (lamp) lamp->SetActive(phase < 0.5f);
}

// The body is put to sleep so that being awake later can serve as the sign of a hit in
// CheckKnockedOver.
void LightsCity::Start() {
    if (!thisRb) thisRb = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = thisRb.Get()) body->Sleep();
}

void LightsCity::CheckKnockedOver() {
    // Physics has stepped before Update: a body that woke up has been hit or pushed.
    if (m_currentState == State::YellowBlink || !RefCrossroads) return;
    const engine::Rigidbody* body = thisRb.Get();
    // Dropping the reference is the whole reaction: Update finds no crossroads right afterwards
    // and enters YellowBlink in the same frame.
    if (body && !body->IsSleeping()) RefCrossroads.Reset();
}

void LightsCity::Update() {
    CheckKnockedOver();
    const Crossroads* crossroads = RefCrossroads.Get();
    if (!crossroads) {
        if (m_currentState != State::YellowBlink) {
            m_currentState = State::YellowBlink;
            Show(false, true, false);
            m_blinker = 0.0f;
        } else {
            Blink(LightYellow.Get());
        }
        return;
    }
    // The timer is compared as time left in the current phase, so it falls towards the change:
    // below 1.5 a closed light announces opening and an open one announces closing.
    const float t = crossroads->BridgeStateTimer();
    const bool a = IsPassageAllowed();
    switch (m_currentState) {
        case State::Red:
            if (a)
                Settle();
            else if (t < 1.5f) {
                m_currentState = State::RedYellow;
                Show(true, true, false);
            }
            break;
        case State::RedYellow:
            if (a) Settle();
            break;
        case State::Green:
            if (!a) {
                Settle();
                break;
            }
            // Above 4.5 s plain green stays. Below it the state changes and falls through, so the
            // first blink, or yellow if less than 1.5 s remain, is shown in this same frame.
            if (t >= 4.5f) break;
            m_currentState = State::GreenBlink;
            m_blinker = 0.0f;
            [[fallthrough]];
        case State::GreenBlink:
            if (!a)
                Settle();
            else if (t < 1.5f) {
                m_currentState = State::Yellow;
                Show(false, true, false);
            } else {
                SetLamp(LightRed, false);
                SetLamp(LightYellow, false);
                Blink(LightGreen.Get());
            }
            break;
        case State::Yellow:
            if (!a) Settle();
            break;
        // Off is the state before the first Update. YellowBlink arrives here when a crossroads has
        // been assigned to a light that was blinking without one. Both take their lamps from the
        // current phase.
        case State::Off:
        case State::YellowBlink:
            Settle();
            break;
    }
}

void LightsCity::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "LightRed", LightRed);
    ctx.Reference(r, "LightYellow", LightYellow);
    ctx.Reference(r, "LightGreen", LightGreen);
    r.Field("timeToBlink", timeToBlink);
    r.Field("BridgeIndicator", BridgeIndicator);
    ctx.Reference(r, "thisRb", thisRb);
}
