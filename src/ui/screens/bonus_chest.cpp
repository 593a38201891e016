/*
 * Runs the countdown in two forms: a float that Tick lowers each frame, and whole seconds that are
 * persisted when they change. SetTimerSec raises OnTimerValueChanged, and the chest listens to its
 * own event to refresh the stored moment or to call for attention at zero. A successful Press
 * starts a short delay, after which PayOut grants the coins and StartPeriod resets everything.
 * Start has to run before Tick, because the float stays at zero until then.
 */
#include "ui/screens/bonus_chest.h"

#include "core/persisted_keys.h"
#include "core/real_clock.h"
#include "progression/money_manager.h"
#include "services/notifications_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

BonusChest::BonusChest()
    : grantCoins([] { MoneyManager::RegisterRewardForBonusChest(); }),
      planReminder([](std::int64_t at) {
          if (NotificationsController* notifications = NotificationsController::Instance())
              notifications->UpdatePlan(at);
      }) {
    // The handler captures this, so the chest must stay at one address while subscribed.
    m_useTimer = OnTimerValueChanged.Subscribe([this] { UseTimerValue(); });
}

// A hand-edited store must not lock the chest for longer than one period.
std::int32_t BonusChest::TimerSec() const {
    if (!m_timer) m_timer = std::clamp(PersistedKeys::Bonus_Chest_Timer_Value.Get(), 0, BONUS_COINS_PERIOD);
    return *m_timer;
}

std::string BonusChest::DateTimeString() const {
    if (!m_dateTime) m_dateTime = PersistedKeys::Bonus_Chest_Timer_DateTime.Get();
    return *m_dateTime;
}

void BonusChest::SetTimerSec(std::int32_t value) {
    // Frames within the same second end here, so they neither write to the store nor raise the
    // event.
    if (TimerSec() == value) return;
    m_timer = value;
    PersistedKeys::Bonus_Chest_Timer_Value.Set(value);
    OnTimerValueChanged.Invoke();
}

void BonusChest::SetDateTimeNow() {
    m_dateTime = RealClock::NowText();
    PersistedKeys::Bonus_Chest_Timer_DateTime.Set(*m_dateTime);
}

void BonusChest::Start() {
    if (!PersistedKeys::Bonus_Chest_Timer_DateTime.IsSet() || DateTimeString().empty()) {
        StartPeriod();
        return;
    }
    const std::int64_t elapsed = RealClock::ElapsedSince(DateTimeString());
    // A gap that does not fit the countdown's type is a broken stamp, not years of waiting.
    const std::int64_t counted = elapsed > INT32_MAX ? 0 : elapsed;
    // With 1200 seconds stored, a gap of 500 leaves 700 and a gap of 5000 leaves 0, never a
    // negative value.
    const auto left = static_cast<std::int32_t>(std::max<std::int64_t>(0, TimerSec() - counted));
    // The moment moves along with the reduced timer; with the old one kept, the next start would
    // subtract the same gap again.
    SetDateTimeNow();
    SetTimerSec(left);
    floatTimerSec = static_cast<float>(TimerSec());
}

void BonusChest::Tick(float unscaledDeltaTime) {
    if (floatTimerSec > 0.0f) {
        floatTimerSec -= unscaledDeltaTime;
        // Rounding down turns 3599.98 into 3599, and the value becomes 0 as soon as less than one
        // second is left.
        SetTimerSec(std::max(0, static_cast<std::int32_t>(std::floor(floatTimerSec))));
    }
    if (registerChestMoneyTimer > 0.0f) {
        registerChestMoneyTimer -= unscaledDeltaTime;
        if (registerChestMoneyTimer <= 0.0f) PayOut();
    }
}

void BonusChest::UseTimerValue() {
    if (TimerSec() != 0) {
        if (++saveTimeCounter >= SAVE_TIME_PERIOD) {
            saveTimeCounter = 0;
            SetDateTimeNow();
        }
        return;
    }
    Show(Look::Attention);
    SetDateTimeNow();
}

bool BonusChest::Press() {
    if (!m_touchable) return false;
    if (!IsReady()) {
        Show(Look::Locked);
        return false;
    }
    // Blocks further taps during the opening; StartPeriod allows them again.
    m_touchable = false;
    Show(Look::Open);
    registerChestMoneyTimer = REGISTER_BONUS_COINS_TIME;
    return true;
}

void BonusChest::PayOutIfOpening() {
    if (!IsOpening()) return;
    // Cleared before paying, so that a later Tick does not pay the same chest again.
    registerChestMoneyTimer = 0.0f;
    PayOut();
}

void BonusChest::PayOut() {
    if (grantCoins) grantCoins();
    StartPeriod();
}

void BonusChest::StartPeriod() {
    saveTimeCounter = 0;
    SetTimerSec(BONUS_COINS_PERIOD);
    SetDateTimeNow();
    m_touchable = true;
    Show(Look::Idle);
    // Without this the used-up float would keep Tick from counting the new period.
    floatTimerSec = static_cast<float>(BONUS_COINS_PERIOD);
    if (planReminder) planReminder(RealClock::Now() + BONUS_COINS_PERIOD);
}

void BonusChest::ApplicationPaused() {
    // A chest still counting keeps the reminder that StartPeriod planned; a ready one gets a new
    // reminder 1800 seconds from now.
    if (TimerSec() == 0 && planReminder) planReminder(RealClock::Now() + NOTIFICATION_TIME);
}

void BonusChest::ShowCurrentLook() { Show(TimerSec() > 0 ? Look::Idle : Look::Attention); }

void BonusChest::Show(Look look) {
    if (onLook) onLook(look);
}
