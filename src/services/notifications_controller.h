#pragma once
// The reminder that the main menu's bonus chest is ready again. The plan (one notification on the
// channel "MURLOAPP", first at the chest's readiness, then every day) is kept in the data folder.
// A desktop has no scheduler that would wake the game, so the reminder is shown through the
// desktop's notification service while the game runs in the background (it has lost focus) and an
// occurrence comes due; each occurrence is shown once. Coming back to the game withdraws it, as a
// tap would.
#include "engine/scene/component.h"
#include "services/notification_plan.h"

#include <cstdint>
#include <functional>

class NotificationsController final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "NotificationsController";
    static constexpr const char* ANDROID_CHANNEL_ID = "MURLOAPP";
    static constexpr const char* TEXT_KEY = "notification_message";
    static constexpr std::int64_t REPEAT_SECONDS = 24 * 60 * 60;
    /// Seconds of real time between two looks at the plan while in the background.
    static constexpr float CHECK_PERIOD = 1.0f;

    /// The live controller, found in the scene on first use; nullptr when there is none.
    static NotificationsController* Instance();
    /// Seconds since the Unix epoch; the system clock unless replaced (tests).
    std::function<std::int64_t()> clock;

    /// Cancels every scheduled notification and schedules the chest reminder at
    /// `expectedBonusTime` (Unix seconds), repeated daily.
    void UpdatePlan(std::int64_t expectedBonusTime);
    const NotificationPlan& plan() const { return m_plan; }
    /// Shows the occurrence that is due now, when not shown before; true when one was shown.
    bool ShowDueReminder();

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void EnsurePlanLoaded();
    void RegisterChannel();
    void SavePlan();
    std::int64_t Now() const;

    NotificationPlan m_plan;
    bool m_loaded = false;
    bool m_mustNotOverwrite = false;
    bool m_saveFailing = false;
    bool m_inBackground = false;
    float m_sinceCheck = 0.0f;
};
