#pragma once
// Game time and real time. The runtime advances the clock once per frame with the real (or, when
// headless, the fixed) step; everything else only reads it.

namespace engine {

class Time {
public:
    /// Scaled step of this frame in seconds, capped at maximumDeltaTime.
    static float deltaTime() { return s_deltaTime; }
    /// Real step of this frame, not scaled (capped like deltaTime so a long stall is one step).
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    /// Game time since start-up: the sum of deltaTime.
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    /// Real seconds since start-up (in headless runs the sum of fixed steps, so runs repeat).
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    static double realtimeSinceStartupAsDouble() { return s_realtime; }
    static float timeScale() { return s_timeScale; }
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    static int frameCount() { return s_frameCount; }

    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Called by the frame loop at the start of each frame with the real elapsed seconds.
    static void Advance(double realSeconds);
    /// Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_realtime = 0.0;
    static inline float s_timeScale = 1.0f;
    static inline int s_frameCount = 0;
};

}  // namespace engine
