#pragma once
// The main menu's hourly chest, without its looks: a countdown of BONUS_COINS_PERIOD seconds of
// real time that also runs while the game is closed, the opening (the coins come
// REGISTER_BONUS_COINS_TIME seconds after the tap, or at once when the menu is left first), and
// the reminder plan. The countdown and its reference moment are persisted; a start catches up
// on the time since that moment, and a moment that cannot be read or lies in the future (the
// clock was set back) counts as no time at all. The wall clock is RealClock (tests set it).
#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BonusChest {
public:
    enum class Look { Idle, Locked, Attention, Open };

    static constexpr float REGISTER_BONUS_COINS_TIME = 2.0f;
    static constexpr std::int32_t BONUS_COINS_PERIOD = 3600;
    /// The reference moment is stored every this many countdown steps.
    static constexpr std::int32_t SAVE_TIME_PERIOD = 10;
    /// Seconds until the reminder planned when the game is left with the chest ready.
    static constexpr std::int32_t NOTIFICATION_TIME = 30 * 60;

    /// What an opened chest gives (the balance's chest coins unless replaced).
    std::function<void()> grantCoins;
    /// Moves the reminder to a Unix time (the notifications controller unless replaced).
    std::function<void(std::int64_t)> planReminder;
    /// The look the chest takes now.
    std::function<void(Look)> onLook;
    /// Raised when TimerSec changes.
    engine::Event<> OnTimerValueChanged;

    BonusChest();

    /// Whole seconds until the chest can be opened ("Bonus_Chest_Timer_Value", 0 to the period).
    std::int32_t TimerSec() const;
    /// The moment TimerSec was last current, as stored ("Bonus_Chest_Timer_DateTime").
    std::string DateTimeString() const;
    bool IsReady() const { return TimerSec() <= 0; }
    /// Opened and waiting to pay out.
    bool IsOpening() const { return registerChestMoneyTimer > 0.0f; }
    bool IsTouchable() const { return m_touchable; }
    float FloatTimerSec() const { return floatTimerSec; }

    /// The catch-up of a start; a first start ever begins a full period without coins.
    void Start();
    /// One frame of real time.
    void Tick(float unscaledDeltaTime);
    /// A tap: opens a ready chest (true), shakes a locked one.
    bool Press();
    /// Leaving the menu: an opened chest pays out now rather than never.
    void PayOutIfOpening();
    /// The game goes to the background.
    void ApplicationPaused();
    /// The look for the current state: Attention when ready, else Idle.
    void ShowCurrentLook();

private:
    void SetTimerSec(std::int32_t value);
    void SetDateTimeNow();
    void UseTimerValue();
    void StartPeriod();
    void PayOut();
    void Show(Look look);

    mutable std::optional<std::int32_t> m_timer;
    mutable std::optional<std::string> m_dateTime;
    float floatTimerSec = 0.0f;
    std::int32_t saveTimeCounter = 0;
    float registerChestMoneyTimer = 0.0f;
    bool m_touchable = true;
    engine::Subscription m_useTimer;
};
