/*
 * Counts the requests for a rating prompt and answers them from that count, the time played and
 * the stored answer. Start must run before the first request, as it decides whether the delay
 * applies.
 */
#include "services/rate_app.h"

#include "core/persisted_keys.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "services/external_links.h"

#include <algorithm>

RateApp* RateApp::Instance() {
    static engine::Ref<RateApp> cached;
    if (RateApp* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<RateApp>() : nullptr;
    return cached.Get();
}

bool RateApp::ShouldShow(bool withoutDelay, double realtime, bool didRateUs, int requests) {
    // The delay ends strictly after 300 seconds.
    const bool delayOver = withoutDelay || realtime > SHOW_DELAY_MINUTES * 60.0;
    return delayOver && !didRateUs && requests % REQUEST_PERIOD == 0;
}

void RateApp::Start() {
    if (m_started) return;
    m_started = true;
    // Read before it is set: the other order would cancel the delay in every run.
    isShownWithoutDelay = PersistedKeys::ShowRateUsThisRun.Get();
    PersistedKeys::ShowRateUsThisRun.Set(true);
}

bool RateApp::ReadyToShow() {
    // Refused requests count too, so with no delay requests 2, 4 and 6 qualify.
    ++showRequests;
    return ShouldShow(isShownWithoutDelay, engine::Time::realtimeSinceStartupAsDouble(), DidRateUs(), showRequests);
}

bool RateApp::DidRateUs() const { return PersistedKeys::DidRateUs.Get(); }

void RateApp::RateAs(int rating) {
    userRating = std::clamp(rating, 1, 5);
    PersistedKeys::DidRateUs.Set(true);
    // The answer ends the prompts for good: keep it even if the game does not get to quit cleanly.
    engine::Prefs::Save();
    ExternalLinksManager::Instance().ToRateApp();
}
