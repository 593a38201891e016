/*
 * Keeps one reminder in the stored plan and shows it while the game is out of focus. UpdatePlan
 * replaces the reminder, OnApplicationFocus switches the checks on and off, and Update calls
 * ShowDueReminder at intervals. Whatever touches m_plan must load it first, since a later load
 * would replace the changes; each change is then saved.
 */
#include "services/notifications_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/desktop_notifications.h"
#include "engine/scene/scene.h"
#include "localisation/k_localization_manager.h"

#include <algorithm>
#include <chrono>

NotificationsController* NotificationsController::Instance() {
    static engine::Ref<NotificationsController> cached;
    // The reference is looked up again once the cached controller is gone or about to be
    // destroyed, as after a scene change.
    if (NotificationsController* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<NotificationsController>() : nullptr;
    return cached.Get();
}

std::int64_t NotificationsController::Now() const {
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void NotificationsController::Start() {
    // Loading comes first: RegisterChannel searches the loaded plan.
    EnsurePlanLoaded();
    RegisterChannel();
}

void NotificationsController::EnsurePlanLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    m_plan = NotificationPlan::Load(NotificationPlan::DefaultFile(), &m_mustNotOverwrite);
}

void NotificationsController::RegisterChannel() {
    NotificationChannel channel;
    channel.id = ANDROID_CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic Notifications";
    auto& channels = m_plan.channels;
    const auto same = std::find_if(channels.begin(), channels.end(), [](const auto& c) { return c.id == ANDROID_CHANNEL_ID; });
    // A stored channel with this id is left as it is, and nothing is written.
    if (same != channels.end()) return;
    channels.push_back(channel);
    SavePlan();
}

void NotificationsController::UpdatePlan(std::int64_t expectedBonusTime) {
    // This may run before Start, whose load would otherwise overwrite the new reminder.
    EnsurePlanLoaded();
    ScheduledNotification reminder;
    reminder.channel = ANDROID_CHANNEL_ID;
    reminder.title = KTools::KLocalizationManager::Instance().GetLocalText(TEXT_KEY);
    reminder.smallIcon = "icon_small";
    reminder.largeIcon = "icon_big";
    reminder.badgeNumber = 1;
    reminder.autoCancel = true;
    reminder.fireTime = expectedBonusTime;
    reminder.repeatInterval = REPEAT_SECONDS;
    m_plan.notifications.clear();
    m_plan.notifications.push_back(reminder);
    engine::DesktopNotifications::Close();
    SavePlan();
}

void NotificationsController::SavePlan() {
    // The unreadable file is still in place, so the plan lives in memory only.
    if (m_mustNotOverwrite) return;
    std::string error;
    if (m_plan.Save(NotificationPlan::DefaultFile(), error)) {
        m_saveFailing = false;
        return;
    }
    // Only the first of a row of failures is logged; a successful save arms the warning again.
    if (!m_saveFailing) engine::Log::Warning("Notifications: the plan is not kept ({}); play goes on", error);
    m_saveFailing = true;
}

bool NotificationsController::ShowDueReminder() {
    EnsurePlanLoaded();
    const std::int64_t now = Now();
    bool shown = false;
    for (ScheduledNotification& n : m_plan.notifications) {
        const auto due = n.LatestOccurrence(now);
        // Missed occurrences collapse into the latest. With fireTime 1000, a daily repeat and now
        // 174000, due is 173800; if lastShown is 1000, one message appears for both days passed
        // since.
        if (!due || *due <= n.lastShown) continue;
        engine::DesktopNotification message;
        message.appName = "Gobblehog";
        message.title = n.title;
        message.icon = n.largeIcon;
        // Marked shown even when no service answered: the occurrence has passed either way, and a
        // desktop without a notification service must not be asked again every second.
        n.lastShown = *due;
        // Show stands before shown because || would skip the call once an earlier reminder had
        // succeeded.
        shown = engine::DesktopNotifications::Show(message) || shown;
        SavePlan();
    }
    return shown;
}

void NotificationsController::Update() {
    if (!m_inBackground) return;
    // Unscaled time keeps the checks going when game time is slowed or stopped.
    m_sinceCheck += engine::Time::unscaledDeltaTime();
    if (m_sinceCheck < CHECK_PERIOD) return;
    m_sinceCheck = 0.0f;
    ShowDueReminder();
}

void NotificationsController::OnApplicationFocus(bool hasFocus) {
    m_inBackground = !hasFocus;
    m_sinceCheck = CHECK_PERIOD;  // look at once on the next frame
    if (hasFocus) engine::DesktopNotifications::Close();
}
