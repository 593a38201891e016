#pragma once
// The lives a lost classic match costs. At most five are held; a missing one comes back every
// RESTORE_TIME seconds of real time, also while the game is closed: the count, the countdown and
// the moment the countdown was last brought up to date are persisted, and a start catches up on
// the time that passed. A clock set back (a stored moment in the future) grants nothing.
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <optional>
#include <string>

class Lives : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lives";
    static constexpr std::int32_t LIVES_MAX = 5;
    static constexpr std::int32_t MAX_LIVES = LIVES_MAX;
    /// Seconds of real time to restore one life.
    static constexpr std::int32_t RESTORE_TIME = 900;
    /// The countdown's moment is stored every this many changes of the countdown.
    static constexpr std::int32_t SAVE_TIME_PERIOD = 10;

    /// The live component, found in the scene on first use; nullptr when there is none.
    static Lives* Instance();

    /// Lives held, 0 to LIVES_MAX ("Lives_Available").
    std::int32_t Available() const;
    /// Whole seconds until the next life comes back; 0 while every life is there ("Timer_Value").
    std::int32_t TimerSec() const;
    /// When the countdown was last brought up to date, as stored ("Timer_DateTime").
    std::string DateTimeString() const;

    /// One life fewer, never below 0; starts the countdown when none runs.
    void UseLife();
    /// Ends the running countdown now, which restores one life (the rewarded life).
    void FastForwardTimer();

    engine::Event<> OnAvailableValueChanged;
    engine::Event<> OnTimerValueChanged;

    void Start() override;
    void Update() override;

private:
    void SetAvailable(std::int32_t value);
    void SetTimerSec(std::int32_t value);
    void SetDateTimeNow();
    void CatchUp();
    void OnTimerChanged();

    mutable std::optional<std::int32_t> m_available;
    mutable std::optional<std::int32_t> m_timerSec;
    mutable std::optional<std::string> m_dateTime;
    double floatTimerSec = 0.0;
    std::int32_t saveTimeCounter = 0;
    engine::Subscription m_timerSubscription;
};
