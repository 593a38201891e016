#pragma once
// The game clock: play runs at TimeScale(), stopped play at 0. Full-screen ads freeze time and
// give back exactly the scale they found.
#include "engine/core/event.h"

#include <optional>

class TimeUtility {
public:
    static constexpr float DEFAULT_TIMESCALE = 1.0f;

    /// Raises OnPlay, then sets the engine's time scale to TimeScale().
    static void Play();
    /// Raises OnStop, then sets the engine's time scale to 0.
    static void Stop();
    static float TimeScale() { return m_timeScale; }
    /// Stores the scale used while playing and plays.
    static void SetTimeScale(float value);
    /// true: remembers the current scale (once) and freezes time; false: restores it.
    static void DefaultAdsTimeStop(bool isAdsBeingShown);

    static engine::Event<>& OnPlay();
    static engine::Event<>& OnStop();
    static std::optional<float> timeScaleBeforeAds() { return s_timeScaleBeforeAds; }

    /// Back to the start-up state (tests).
    static void Reset();

private:
    static inline float m_timeScale = DEFAULT_TIMESCALE;
    static inline std::optional<float> s_timeScaleBeforeAds;
};
