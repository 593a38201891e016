#include "services/app_events_analytics.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "core/time_utility.h"
#include "services/analytics_log.h"

void LocalAppEvents::Init(std::function<void(bool)> onInitialized, std::function<void(bool)> /*onVisibility*/) {
    // Nothing of ours ever covers the game, so the visibility action is never needed.
    m_initialized = true;
    if (onInitialized) onInitialized(true);
}

void LocalAppEvents::ActivateApp() {
    ++m_activations;
    const auto folder = AnalyticsLog::DefaultFolder();
    // A folder that cannot be made is the log's failure to report, like any other write.
    engine::Files::CreateFolder(folder);
    AnalyticsLog(folder).LogEvent("App_Activated", {});
}

// Back to the scale found, not to 1: a service covering the paused game or a menu (time
// stopped) must not set play running when it goes away.
void AppEventsAnalytics::OnVisibilityChanged(bool gameShown) { TimeUtility::DefaultAdsTimeStop(!gameShown); }

void AppEventsAnalytics::Start() {
    if (!service) service = std::make_shared<LocalAppEvents>();
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    std::weak_ptr<IAppEventsService> weak = service;
    service->Init(
        [weak](bool success) {
            if (!success) {
                engine::Log::Warning("AppEvents: the service failed to initialise");
                return;
            }
            if (auto live = weak.lock()) live->ActivateApp();
        },
        OnVisibilityChanged);
}
