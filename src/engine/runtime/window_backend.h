#pragma once
// What the runtime needs from a window system: events in, frames out. The SDL2 backend opens a
// real window; the null backend has none (headless runs, tests).
#include "engine/core/math.h"

#include <optional>

namespace engine {

struct WindowEvents {
    bool quitRequested = false;
    std::optional<bool> focusChanged;  // set when focus was lost (false) or regained (true)
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    /// Reads pending events into Input (Input::BeginFrame has been called) and reports the rest.
    virtual WindowEvents PumpEvents() = 0;
    /// Shows the frame just rendered.
    virtual void Present() {}
    /// Size of the drawable area in pixels.
    virtual Vector2Int drawableSize() const = 0;
    /// False for the null backend: no window, no GL context.
    virtual bool hasWindow() const { return false; }
    /// Full screen on or off; windows without the notion ignore it.
    virtual void SetFullscreen(bool /*fullscreen*/) {}
    virtual bool fullscreen() const { return false; }
};

}  // namespace engine
