#pragma once
// Presses the game's interface as a finger would: through the pointer input, at the centre of an
// element's rectangle on the screen, so every press goes through the event system, the canvas
// groups and the buttons exactly as a player's. Feed() runs once a frame before the frame's
// input is read (the runtime's onInput); a tap is a press in one frame and a release in the next.
//
//   UiDriver driver;
//   auto input = runtime.onInput.Subscribe([&] { driver.Feed(); });
//   driver.Tap(*UiDriver::FindElement(scene, "Gameplay/ButtonPause"));
#include "engine/core/math.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class UiDriver {
public:
    /// An element by its path: the first segment names a window (or any object) in the scene,
    /// the rest the path below it ("Gameplay/ButtonPause"). Active objects win over inactive ones.
    static engine::GameObject* FindElement(engine::Scene& scene, const std::string& path);
    /// The first interactable button whose label reads `text` (markup ignored), in the windows
    /// now shown, topmost first.
    static engine::GameObject* FindByText(engine::Scene& scene, const std::string& text);
    /// The path FindElement would take to reach the object ("Gameplay/ButtonPause").
    static std::string PathOf(const engine::GameObject& object);
    /// A button on the object can be clicked now (its own flag and every canvas group above).
    static bool IsInteractable(const engine::GameObject& object);
    /// Label text without rich-text markup.
    static std::string PlainText(const std::string& markup);
    /// What the element reads: its own text, else its first shown child's (markup left out).
    static std::string LabelOf(const engine::GameObject& element);
    /// The centre of the element's rectangle in screen pixels (origin bottom-left).
    static engine::Vector2 CentreOf(const engine::GameObject& object);

    void Tap(const engine::GameObject& element);
    void TapAt(engine::Vector2 pixels);
    /// A press at `from`, moved to `to` over `seconds` of frames, released there (pixels).
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds, float frameSeconds);
    /// Presses still to be fed.
    bool Busy() const { return !m_frames.empty(); }
    /// Feeds this frame's pointer state.
    void Feed();

private:
    struct Frame {
        engine::Vector2 position{0.0f};
        bool down = false;
    };
    std::deque<Frame> m_frames;
};
