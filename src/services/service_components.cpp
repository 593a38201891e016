/*
 * Registers by type the advert, analytics, notification, rating, link, social and policy
 * components, each through its own RegisterComponent call.
 */
#include "services/service_components.h"

#include "engine/assets/prefab.h"
#include "services/ads_controller.h"
#include "services/analytics_manager.h"
#include "services/house_advert.h"
#include "services/app_events_analytics.h"
#include "services/external_links.h"
#include "services/notifications_controller.h"
#include "services/policy_manager.h"
#include "services/policy_view.h"
#include "services/rate_app.h"
#include "services/social_controller.h"

// Nothing here discovers components by itself: a further service class needs its own line below
// and its header included above, because each call names the class as a template argument.
void RegisterServiceComponents() {
    engine::RegisterComponent<AdsController>();
    engine::RegisterComponent<HouseAdvert>();
    engine::RegisterComponent<AnalyticsManager>();
    engine::RegisterComponent<AppEventsAnalytics>();
    engine::RegisterComponent<NotificationsController>();
    engine::RegisterComponent<RateApp>();
    engine::RegisterComponent<ExternalLinksManager>();
    engine::RegisterComponent<SocialController>();
    engine::RegisterComponent<PolicyWindow>();
    engine::RegisterComponent<PolicyView>();
    engine::RegisterComponent<PolicyManager>();
}
