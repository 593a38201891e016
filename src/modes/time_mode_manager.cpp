#include "modes/time_mode_manager.h"

#include "audio/audio_component.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"

void TimeModeManager::Init() {
    go = true;
    timer = timeLimit;
}

void TimeModeManager::CancelMode() {
    go = false;
    if (AudioComponent* sound = timerSound.Get()) sound->Stop();
}

void TimeModeManager::Update() {
    if (!go) return;
    if (timer >= 0.0f) {
        timer -= engine::Time::deltaTime();
        // The clip is not restarted while it plays, so asking every frame is a steady tick.
        if (timer <= TICK_SECONDS)
            if (AudioComponent* sound = timerSound.Get(); sound && !sound->isPlaying()) sound->Execute();
    } else {
        // The frame after the clock went below zero: the time is up, shown as 0.
        timer = 0.0f;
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
    if (!(timeLimit > 0.0f)) r.Fail(r.FieldPath("timeLimit"), "must be a positive number of seconds");
    ctx.Reference(r, "timerSound", timerSound);
}

void RegisterModeComponents() { engine::RegisterComponent<TimeModeManager>(); }
