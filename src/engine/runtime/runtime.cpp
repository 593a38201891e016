/*
 * Drives the frame loop: each step takes in window events and input, ticks the scene by a fixed or
 * measured time, raises the end-of-frame event and presents. A quit request only sets a flag, so
 * the current frame still completes before the loop ends. The quit notice then goes out, to the
 * scene's components first.
 */
#include "engine/runtime/runtime.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

#include <chrono>

namespace engine {
namespace {
double WallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options, std::unique_ptr<WindowBackend> window)
    : m_options(options), m_window(std::move(window)) {
    s_current = this;
    m_scene.MakeActive();
    const Vector2Int size = m_window->drawableSize();
    Screen::SetSize(size.x, size.y);
}

Runtime::~Runtime() {
    // A runtime constructed later may have taken over as current; leave that one in place.
    if (s_current == this) s_current = nullptr;
}

bool Runtime::Step() {
    Input::BeginFrame();
    const WindowEvents events = m_window->PumpEvents();
    const Vector2Int size = m_window->drawableSize();
    Screen::SetSize(size.x, size.y);
    if (events.focusChanged) {
        if (!*events.focusChanged) Input::Reset();
        m_scene.BroadcastApplicationFocus(*events.focusChanged);
        onFocusChanged.Invoke(*events.focusChanged);
    }
    if (events.quitRequested) m_quit = true;
    onInput.Invoke();

    double step = m_options.fixedStep;
    if (!m_options.fixedTimeStep) {
        const double now = WallClock();
        // The first measured frame has no earlier reading, so it uses fixedStep.
        step = m_lastClock ? now - *m_lastClock : m_options.fixedStep;
        m_lastClock = now;
    }
    m_scene.Tick(step);
    ++m_frame;
    onFrameEnd.Invoke(m_frame);
    m_window->Present();

    // The counter has already advanced: a limit of 3 stops after the third frame, and a limit of 0
    // still runs one.
    if (m_options.frames >= 0 && m_frame >= m_options.frames) m_quit = true;
    if (m_options.seconds >= 0.0 && Time::realtimeSinceStartupAsDouble() >= m_options.seconds) m_quit = true;
    return !m_quit;
}

int Runtime::Run() {
    while (Step()) {
    }
    NotifyQuit();
    return 0;
}

void Runtime::NotifyQuit() {
    if (m_quitSent) return;
    m_quitSent = true;
    m_scene.BroadcastApplicationQuit();
    onQuit.Invoke();
}

}  // namespace engine
