#include "progression/lives.h"

#include "core/persisted_keys.h"
#include "core/real_clock.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

Lives* Lives::Instance() {
    static engine::Ref<Lives> cached;
    if (Lives* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<Lives>() : nullptr;
    return cached.Get();
}

// A hand-edited store must not give six lives or a countdown longer than one restore.
std::int32_t Lives::Available() const {
    if (!m_available) m_available = std::clamp(PersistedKeys::Lives_Available.Get(), 0, LIVES_MAX);
    return *m_available;
}

std::int32_t Lives::TimerSec() const {
    if (!m_timerSec) m_timerSec = std::clamp(PersistedKeys::Timer_Value.Get(), 0, RESTORE_TIME);
    return *m_timerSec;
}

std::string Lives::DateTimeString() const {
    if (!m_dateTime) m_dateTime = PersistedKeys::Timer_DateTime.Get();
    return *m_dateTime;
}

void Lives::SetAvailable(std::int32_t value) {
    if (Available() == value) return;
    m_available = value;
    PersistedKeys::Lives_Available.Set(value);
    OnAvailableValueChanged.Invoke();
}

void Lives::SetTimerSec(std::int32_t value) {
    if (TimerSec() == value) return;
    m_timerSec = value;
    PersistedKeys::Timer_Value.Set(value);
    OnTimerValueChanged.Invoke();
}

void Lives::SetDateTimeNow() {
    m_dateTime = RealClock::NowText();
    PersistedKeys::Timer_DateTime.Set(*m_dateTime);
}

void Lives::UseLife() {
    SetAvailable(std::max(0, Available() - 1));
    if (TimerSec() == 0) {
        floatTimerSec = RESTORE_TIME;
        SetTimerSec(RESTORE_TIME);
    }
    SetDateTimeNow();
}

void Lives::FastForwardTimer() {
    if (Available() >= LIVES_MAX) return;
    if (TimerSec() == 0)
        // A countdown that already rests at 0 with a life missing (a store edited by hand):
        // setting 0 again would change nothing, so restore the life directly.
        OnTimerChanged();
    else
        SetTimerSec(0);
}

void Lives::Start() {
    m_timerSubscription = OnTimerValueChanged.Subscribe([this] { OnTimerChanged(); });
    if (Available() < LIVES_MAX) {
        CatchUp();
    } else if (TimerSec() != 0) {
        // With every life there the countdown rests at 0.
        m_timerSec = 0;
        PersistedKeys::Timer_Value.Set(0);
    }
    floatTimerSec = TimerSec();
}

// The seconds still needed to refill every life, less the time the game was closed, give the
// lives and the countdown now. A refill that completed exactly on a life leaves the countdown at
// 0, which the handler turns into that life.
void Lives::CatchUp() {
    const std::int64_t elapsed = RealClock::ElapsedSince(DateTimeString());
    const std::int64_t needed = std::int64_t{TimerSec()} - std::int64_t{Available()} * RESTORE_TIME +
                                std::int64_t{LIVES_MAX - 1} * RESTORE_TIME;
    const std::int64_t d = std::max<std::int64_t>(0, needed - elapsed);
    SetDateTimeNow();
    SetAvailable(static_cast<std::int32_t>(LIVES_MAX - 1 - d / RESTORE_TIME));
    const auto timer = static_cast<std::int32_t>(d % RESTORE_TIME);
    floatTimerSec = timer;
    if (timer == TimerSec() && timer == 0)
        OnTimerChanged();
    else
        SetTimerSec(timer);
}

void Lives::Update() {
    if (floatTimerSec <= 0.0 || Available() > LIVES_MAX - 1) return;
    floatTimerSec -= engine::Time::unscaledDeltaTime();
    SetTimerSec(std::max(0, static_cast<std::int32_t>(std::floor(floatTimerSec))));
}

void Lives::OnTimerChanged() {
    if (TimerSec() == 0 && Available() <= LIVES_MAX - 1) {
        SetAvailable(Available() + 1);
        if (Available() <= LIVES_MAX - 1) {
            // The shown countdown reaches 0 with under a second still running; that remainder
            // belongs to the next life, so lives in a row come exactly RESTORE_TIME apart.
            floatTimerSec = RESTORE_TIME + (floatTimerSec > 0.0 && floatTimerSec < 1.0 ? floatTimerSec : 0.0);
            SetTimerSec(RESTORE_TIME);
        }
        SetDateTimeNow();
        saveTimeCounter = 0;
        return;
    }
    if (++saveTimeCounter >= SAVE_TIME_PERIOD) {
        saveTimeCounter = 0;
        SetDateTimeNow();
    }
}
