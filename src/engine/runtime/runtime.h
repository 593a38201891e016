#pragma once
// The runtime owns the frame loop: window events and input, then one Scene::Tick, then present.
// Headless runs use a fixed step so they repeat exactly; windowed runs use the real elapsed time.
#include "engine/core/event.h"
#include "engine/runtime/window_backend.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

struct RuntimeOptions {
    /// Steps by fixedStep instead of the measured frame time (headless runs, screenshots), so
    /// runs repeat exactly.
    bool fixedTimeStep = false;
    /// Stop after this many frames (negative: no limit).
    long frames = -1;
    /// Stop after this much game-loop time in seconds (negative: no limit).
    double seconds = -1.0;
    /// The step of fixed-step runs.
    double fixedStep = 1.0 / 60.0;
};

class Runtime {
public:
    Runtime(RuntimeOptions options, std::unique_ptr<WindowBackend> window);
    ~Runtime();

    static Runtime* Current() { return s_current; }

    Scene& scene() { return m_scene; }
    WindowBackend& window() { return *m_window; }
    const RuntimeOptions& options() const { return m_options; }

    /// One frame. Returns false once the application should quit.
    bool Step();
    /// Steps until quit or the frame/time limit; raises onQuit once at the end. Returns the exit code.
    int Run();
    void RequestQuit() { m_quit = true; }
    /// Tells the scene's components and then onQuit that the application quits; only the first
    /// call does anything. Run() calls it; a driver that steps frames itself calls it when done.
    void NotifyQuit();
    /// Quits once this many frames have run (in addition to the frame limit of the options).
    void RequestQuitAfter(long frames) { m_options.frames = frames; }
    long frameIndex() const { return m_frame; }

    /// Each frame after the window's events, before the Tick: where synthetic input (the
    /// autopilot, tests) is fed, as a finger would be.
    Event<> onInput;
    /// Focus lost (false) or regained (true), after the scene's components were told.
    Event<bool> onFocusChanged;
    /// Once, when the application quits, after the scene's components were told.
    Event<> onQuit;
    /// After each frame's Tick (and before Present): screenshots, reports.
    Event<long> onFrameEnd;

private:
    static inline Runtime* s_current = nullptr;
    RuntimeOptions m_options;
    std::unique_ptr<WindowBackend> m_window;
    Scene m_scene;
    bool m_quit = false;
    bool m_quitSent = false;
    long m_frame = 0;
    std::optional<double> m_lastClock;
};

}  // namespace engine
