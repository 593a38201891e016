/*
 * Drives the engine's time scale from a stored play scale, with a separate saved scale for ads.
 * Play and Stop raise their event before changing the scale, so handlers still see the old one.
 */
#include "core/time_utility.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

engine::Event<>& TimeUtility::OnPlay() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& TimeUtility::OnStop() {
    static engine::Event<> event;
    return event;
}

void TimeUtility::Play() {
    OnPlay().Invoke();
    engine::Time::SetTimeScale(m_timeScale);
}

void TimeUtility::Stop() {
    OnStop().Invoke();
    engine::Time::SetTimeScale(0.0f);
}

void TimeUtility::SetTimeScale(float value) {
    m_timeScale = value;
    Play();
}

void TimeUtility::DefaultAdsTimeStop(bool isAdsBeingShown) {
    if (isAdsBeingShown) {
        // A repeated begin is ignored; otherwise it would save the frozen 0 and the end would
        // restore that. With 0.5 running, begin, begin, end gives 0, 0, 0.5.
        if (s_timeScaleBeforeAds) return;
        s_timeScaleBeforeAds = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        engine::Log::Info("(Ads Begin) Time Scale is now 0");
        return;
    }
    if (!s_timeScaleBeforeAds) return;
    const float restored = *s_timeScaleBeforeAds;
    engine::Time::SetTimeScale(restored);
    engine::Log::Info("(Ads End) Time Scale is now {}", restored);
    s_timeScaleBeforeAds.reset();
}

void TimeUtility::Reset() {
    m_timeScale = DEFAULT_TIMESCALE;
    s_timeScaleBeforeAds.reset();
    engine::Time::SetTimeScale(DEFAULT_TIMESCALE);
}
