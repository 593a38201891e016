/*
 * Opens an SDL2 window with an OpenGL 3.3 core context and turns SDL's event queue into Input
 * state and a WindowEvents result. CreateSdlWindow starts the SDL subsystems, gets the window and
 * context through TryContext, and hands both to an SdlWindow, whose destructor takes them down
 * again. From then on PumpEvents drains the queue and Present shows the drawn frame. Positions
 * reach Input in drawable pixels with y up, whether they came from the mouse or from a finger.
 */
#include <epoxy/gl.h>

#include "backends/sdl2/sdl_window.h"

#include "engine/platform/url.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <utility>

namespace engine {
namespace {

// The three ranges rely on SDL and KeyCode both numbering these keys without gaps: SDLK_c is
// SDLK_a + 2, so it becomes KeyCode::A + 2. Keys with no mapping give None, which PumpEvents
// drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // Android's back key arrives as this code and acts as Escape, as the gamepad's back button
        // does in PumpEvents.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        // Right-hand modifiers fold into the left ones, so testing LeftShift or LeftControl covers
        // both sides.
        case SDLK_RSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Other
// buttons give -1, and PumpEvents then sets no button.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The attributes come first because SDL chooses the pixel format from them when it creates the
// window and context. On failure no window is left behind, so the caller can try again with
// another sample count.
bool TryContext(SDL_Window*& window, SDL_GLContext& context, Vector2Int size, const std::string& title, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlWindow> CreateSdlWindow(Vector2Int size, const std::string& title) {
    // One bad side replaces the whole size: 800x0 becomes 540x960, not 800x960.
    if (size.x <= 0 || size.y <= 0) size = {540, 960};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("window: SDL video does not start: {}", SDL_GetError());
        return nullptr;
    }
    // Gamepads are optional: the back button is the only thing read from them here.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Four-sample antialiasing is tried first. The second call runs only when the first has
    // failed, and asks for no multisampling.
    if (!TryContext(window, context, size, title, 4) && !TryContext(window, context, size, title, 0)) {
        Log::Error("window: no {}x{} window with an OpenGL 3.3 core context: {}", size.x, size.y, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Asks for vsync. The result is not checked, so a driver that refuses it does not stop the
    // window from opening.
    SDL_GL_SetSwapInterval(1);
    // epoxy packs the version as major * 10 + minor, so 3.3 reads as 33. It asks the current
    // context, which is why this follows SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        Log::Error("window: the GL context is version {}.{}, 3.3 is needed", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // The constructor is private and open only to this friend function, so std::make_unique could
    // not call it. Once the two handles are stored, the destructor does the clean-up.
    std::unique_ptr<SdlWindow> result(new SdlWindow());
    result->m_window = window;
    result->m_context = context;
    // SDL sends SDL_TEXTINPUT events only while text input is on, and those feed Input::AddText.
    SDL_StartTextInput();
    result->OpenControllers();
    // The opener captures nothing, so it does not depend on this window's lifetime. SDL_OpenURL
    // returns 0 on success, hence the comparison.
    Url::SetOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    return result;
}

// The context goes before its window, and the subsystems last, as both handles belong to SDL
// video.
SdlWindow::~SdlWindow() {
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// SDL reports button events only for opened controllers. This covers the pads attached at
// start-up; PumpEvents opens those that are plugged in later.
void SdlWindow::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
}

// The flag changes only when SDL accepts the switch, so the F11 toggle always starts from the last
// mode that took effect.
void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullscreen = fullscreen;
}

Vector2Int SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

WindowEvents SdlWindow::PumpEvents() {
    WindowEvents out;
    // Starting at 1 and clamping with max below keep the scale factors from dividing by zero.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const Vector2Int drawable = drawableSize();
    // Mouse events come in window points with y down; Input wants drawable pixels with y up.
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(windowH, 1));
    // With a 400x600 window and an 800x1200 drawable both scales are 2, so a click at (100, 50)
    // becomes (200, 1100).
    auto toScreen = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // When several focus events arrive in one pump, the last one decides; with none,
                // the field is left as it was constructed.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.focusChanged = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.focusChanged = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quitRequested = true;
                break;
            case SDL_MOUSEMOTION:
                Input::SetMousePosition(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
                // The position is set before the button, so the press is registered where the
                // click happened and not where the pointer was last seen.
                Input::SetMousePosition(toScreen(e.button.x, e.button.y));
                if (const int b = MapButton(e.button.button); b >= 0)
                    Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            // SDL gives finger positions as fractions from 0 to 1 with y down, so no window scale
            // is needed: a touch a quarter of the way down a 1200-pixel drawable gives y = 900.
            case SDL_FINGERMOTION: {
                // A touch screen: the first finger is the pointer.
                const Vector2 p{e.tfinger.x * static_cast<float>(drawable.x),
                                (1.0f - e.tfinger.y) * static_cast<float>(drawable.y)};
                Input::SetMousePosition(p);
                if (e.type != SDL_FINGERMOTION) Input::SetMouseButton(0, e.type == SDL_FINGERDOWN);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Ignoring repeats keeps a held F11 from flipping the mode over and over.
                if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!m_fullscreen);
                // Input gets one down and one up per press; the operating system's auto-repeat
                // stops here.
                if (e.key.repeat) break;
                if (const KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::SetKey(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                Input::AddText(e.text.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In this event `which` is a device index, as SDL_GameControllerOpen expects,
                // while other controller events carry an instance id.
                SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                    Input::SetKey(KeyCode::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }
    return out;
}

void SdlWindow::Present() { SDL_GL_SwapWindow(m_window); }

}  // namespace engine
