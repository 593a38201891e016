/*
 * Advances several clocks from one real step per frame.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    s_realtime += realSeconds;
    // Only the real-time clock sees the full step: a 2-second stall adds 2 there but a third of a
    // second to unscaled time.
    s_unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, maximumDeltaTime));
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = 0.0f;
    s_time = s_unscaledTime = s_realtime = 0.0;
    s_timeScale = 1.0f;
    s_frameCount = 0;
}

}  // namespace engine
