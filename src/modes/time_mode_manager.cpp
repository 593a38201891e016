/*
 * Init arms the clock, Update counts it down and raises the events, and either expiry or
 * CancelMode disarms it. A disarmed clock does nothing per frame until Init runs again.
 */
#include "modes/time_mode_manager.h"

#include "audio/audio_component.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"

#include <cmath>

void TimeModeManager::Init() {
    go = true;
    timer = timeLimit;
    // A countdown cancelled at second 5 would otherwise silence tick 5 of the next one.
    m_tickedSecond = 0;
}

void TimeModeManager::CancelMode() {
    go = false;
    if (AudioComponent* sound = timerSound.Get()) sound->Stop();
}

void TimeModeManager::Update() {
    if (!go) return;
    if (timer >= 0.0f) {
        timer -= engine::Time::deltaTime();
        // One tick as each of the last seconds begins: 5, 4, 3, 2, 1.
        const int second = static_cast<int>(std::ceil(timer));
        // A timer of 4.2 rounds up to 5, already ticked; 3.9 gives 4 and ticks once.
        if (timer <= TICK_SECONDS && second > 0 && second != m_tickedSecond) {
            m_tickedSecond = second;
            if (AudioComponent* sound = timerSound.Get()) sound->Execute();
        }
    } else {
        // The frame after the clock went below zero: the time is up, shown as 0.
        timer = 0.0f;
        // Cleared before the events, so a handler that calls Init is not undone.
        go = false;
        OnTimerChanged.Invoke(timer);
        OnTimerEnd.Invoke();
        if (AudioComponent* sound = timerSound.Get()) sound->Stop();
        return;
    }
    OnTimerChanged.Invoke(timer);
}

void TimeModeManager::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    r.Field("timeLimit", timeLimit);
    // The negated test also rejects NaN.
    if (!(timeLimit > 0.0f)) r.Fail(r.FieldPath("timeLimit"), "must be a positive number of seconds");
    ctx.Reference(r, "timerSound", timerSound);
}

void RegisterModeComponents() { engine::RegisterComponent<TimeModeManager>(); }
