#pragma once
// Pointer, touch and key state for the current frame. Screen positions are in pixels with the
// origin at the bottom-left corner and y up. The mouse stands in for one finger: while its left
// button is held there is one touch (finger 0). Backends feed events; game code only reads.
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace engine {

enum class KeyCode {
    None,
    Escape,  // also the back key (gamepad back button, Android back)
    Space,
    Return,
    Backspace,
    Delete,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift,
    LeftControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { s_dpi = dpi; }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = 96.0f;
};

class Input {
public:
    static Vector2 mousePosition() { return s_mouse; }
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount() { return static_cast<int>(s_touches.size()); }
    static const Touch& GetTouch(int index) { return s_touches.at(static_cast<std::size_t>(index)); }
    static const std::vector<Touch>& touches() { return s_touches; }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// UTF-8 text typed this frame (for input fields).
    static const std::string& inputString() { return s_text; }
    static bool anyKeyDown() { return s_anyKeyDown; }

    // ---- fed by backends (or by tests and the autopilot) ----
    /// Starts a new frame: pressed/released edges and text from the last frame are cleared.
    static void BeginFrame();
    static void SetMousePosition(const Vector2& position);
    static void SetMouseButton(int button, bool down);
    static void SetKey(KeyCode key, bool down);
    static void AddText(const std::string& utf8);
    /// Back to nothing pressed (focus loss, tests).
    static void Reset();

private:
    static void UpdateTouch();

    static inline Vector2 s_mouse{0.0f};
    static inline Vector2 s_lastTouchPosition{0.0f};
    static inline bool s_buttons[3] = {false, false, false};
    static inline bool s_buttonsDown[3] = {false, false, false};
    static inline bool s_buttonsUp[3] = {false, false, false};
    static inline bool s_keys[static_cast<int>(KeyCode::Count)] = {};
    static inline bool s_keysDown[static_cast<int>(KeyCode::Count)] = {};
    static inline bool s_keysUp[static_cast<int>(KeyCode::Count)] = {};
    static inline bool s_anyKeyDown = false;
    static inline std::string s_text;
    static inline std::vector<Touch> s_touches;
};

}  // namespace engine
