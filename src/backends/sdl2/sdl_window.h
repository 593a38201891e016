#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context. The mouse stands in for one finger,
// Escape and the gamepad's back button are the back key, F11 toggles desktop fullscreen, typed
// text goes to Input::AddText, focus changes and window close go to the runtime. With
// SDL_VIDEODRIVER=offscreen it renders without any display (screenshots on servers).
#include "engine/runtime/window_backend.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlWindow final : public WindowBackend {
public:
    ~SdlWindow() override;

    WindowEvents PumpEvents() override;
    void Present() override;
    Vector2Int drawableSize() const override;
    bool hasWindow() const override { return true; }

    void SetFullscreen(bool fullscreen) override;
    bool fullscreen() const override { return m_fullscreen; }
    /// The native window, for code that needs SDL directly (rumble, URLs).
    SDL_Window* nativeWindow() const { return m_window; }

private:
    friend std::unique_ptr<SdlWindow> CreateSdlWindow(Vector2Int, const std::string&);
    SdlWindow() = default;
    void OpenControllers();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullscreen = false;
};

/// Opens a resizable window of the given size in pixels (540x960, portrait, by default) with its
/// GL context current. Returns nullptr, logging why, when no window or GL 3.3 context can be made.
std::unique_ptr<SdlWindow> CreateSdlWindow(Vector2Int size = {540, 960}, const std::string& title = "Gobblehog");

}  // namespace engine
