/*
 * Keeps the mouse, key, touch and text state that the rest of the program polls. The setters
 * record both the held state and one-frame down and up flags, and BeginFrame clears those flags,
 * so it must run before a frame's new events are fed in. Button 0 also drives a single emulated
 * touch that follows the mouse.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {
namespace {
bool ValidButton(int b) { return b >= 0 && b < 3; }
int Index(KeyCode k) { return static_cast<int>(k); }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && s_buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && s_buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && s_buttonsUp[b]; }
bool Input::GetKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keys[Index(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keysDown[Index(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keysUp[Index(k)]; }

void Input::BeginFrame() {
    std::fill(std::begin(s_buttonsDown), std::end(s_buttonsDown), false);
    std::fill(std::begin(s_buttonsUp), std::end(s_buttonsUp), false);
    std::fill(std::begin(s_keysDown), std::end(s_keysDown), false);
    std::fill(std::begin(s_keysUp), std::end(s_keysUp), false);
    s_anyKeyDown = false;
    s_text.clear();
    // Ended touches disappear; a held one is stationary until it moves again.
    std::erase_if(s_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

void Input::SetMousePosition(const Vector2& position) {
    s_mouse = position;
    UpdateTouch();
}

void Input::SetMouseButton(int b, bool down) {
    // Repeated reports of the same state are ignored, so a held button raises its down flag once.
    if (!ValidButton(b) || s_buttons[b] == down) return;
    s_buttons[b] = down;
    (down ? s_buttonsDown : s_buttonsUp)[b] = true;
    if (down) s_anyKeyDown = true;
    if (b != 0) return;
    if (down) {
        // A touch that ended earlier in this frame may still be listed; clearing it keeps the list
        // at one entry.
        s_touches.clear();
        s_touches.push_back({0, s_mouse, Vector2(0.0f), TouchPhase::Began});
        s_lastTouchPosition = s_mouse;
    } else if (!s_touches.empty()) {
        s_touches.front().phase = TouchPhase::Ended;
        s_touches.front().position = s_mouse;
    }
}

void Input::UpdateTouch() {
    if (s_touches.empty() || !s_buttons[0]) return;
    Touch& t = s_touches.front();
    if (t.phase == TouchPhase::Ended) return;
    // Several moves in one frame add up: steps of 3 and 4 along x leave a delta of 7, until
    // BeginFrame zeroes it.
    t.deltaPosition += s_mouse - s_lastTouchPosition;
    t.position = s_mouse;
    s_lastTouchPosition = s_mouse;
    // A touch that began this frame keeps Began even if it moves, so readers do not miss its
    // start.
    if (t.phase != TouchPhase::Began && glm::length(t.deltaPosition) > 0.0f) t.phase = TouchPhase::Moved;
}

void Input::SetKey(KeyCode k, bool down) {
    if (k <= KeyCode::None || k >= KeyCode::Count || s_keys[Index(k)] == down) return;
    s_keys[Index(k)] = down;
    (down ? s_keysDown : s_keysUp)[Index(k)] = true;
    if (down) s_anyKeyDown = true;
}

void Input::AddText(const std::string& utf8) { s_text += utf8; }

void Input::Reset() {
    std::fill(std::begin(s_buttons), std::end(s_buttons), false);
    std::fill(std::begin(s_keys), std::end(s_keys), false);
    s_touches.clear();
    // Clears the one-frame flags and text too, so held inputs are dropped without an up flag. The
    // mouse position is kept.
    BeginFrame();
}

}  // namespace engine
