#pragma once
// Drives the whole game as a player would, for the headless runner, UI scripts and tests: starts
// the application at its first scene, steps frames, presses the interface through the pointer
// (UiDriver) and, when asked, lets the autopilot steer during play. It only presses and watches:
// which window follows which, and when a match starts or ends, is the game's own affair.
//
// Before the game scene come the scenes of the first start, which are no windows of the window
// controller: the privacy-policy consent ("PolicyConsent") and the comic ("Comic"). They go by
// those names wherever a window's name is asked for (Top names, until, expect, windows()).
#include "runner/autopilot.h"
#include "runner/ui_driver.h"
#include "ui/framework/window_type.h"

#include "engine/core/event.h"
#include "engine/scene/object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}
class ComicsManager;
class PolicyManager;

class GameDriver {
public:
    explicit GameDriver(engine::Runtime& runtime);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    /// Starts the application at its first scene unless a scene is running. Throws AssetError.
    void Boot();
    /// Boot, then on to the game scene as a player gets there: accepts the privacy policy and
    /// skips the comic when they show. Throws AssetError for bad content, std::runtime_error
    /// when the game scene never comes.
    void LoadGame();
    /// One frame; false once the application quits.
    bool Step();
    UiDriver& ui() { return m_ui; }
    engine::Runtime& runtime() { return m_runtime; }

    /// While on, the autopilot steers whenever the gameplay screen is on top.
    void SetAutopilot(bool on);
    bool autopilot() const { return m_autopilot; }

    /// Every window that started to show since the driver was made, by name, in order.
    const std::vector<std::string>& windows() const { return m_windows; }
    /// The window on top: the top popup, else the current screen.
    static std::optional<WindowType> Top();
    /// The name of what is on top: a window type's name, "PolicyConsent", "Comic" or "none".
    std::string TopName() const;
    /// The consent's OK button (of the layout showing) or the comic's skip control showing now,
    /// when one can be pressed; a player's way on to the game.
    engine::GameObject* FirstStartControl();
    /// The window stack, bottom first: the current screen, then the open popups.
    static std::vector<WindowType> Stack();
    /// The element is on screen and its button can be pressed now.
    bool CanPress(const std::string& path);
    /// What is on screen, as JSON: {"stack": [...], "elements": [{path, rect, text, interactable}]}.
    /// Rects are [x, y, w, h] in screen fractions from the top-left corner.
    std::string DumpUi();

    /// A move longer than this in one frame is the world wrapping, not walking.
    static constexpr float kWrapJump = 4.0f;

    /// How far the player's pig has walked while the gameplay screen was on top (world units,
    /// jumps across the wrapping edge left out).
    double playerTravel() const { return m_playerTravel; }

    /// Seconds the autopilot spent deciding in the last frame (not the game's work).
    double lastAutopilotMs() const { return m_autopilotMs; }

private:
    void Steer();
    void TrackPlayer();
    void NoteFirstStartScene();

    engine::Runtime& m_runtime;
    UiDriver m_ui;
    Autopilot m_pilot;
    bool m_autopilot = false;
    bool m_releasePending = false;
    double m_autopilotMs = 0.0;
    double m_playerTravel = 0.0;
    std::optional<engine::Vector3> m_playerLast;
    std::vector<std::string> m_windows;
    std::string m_firstStartShown;
    // The first start's managers, found once as their scene loads.
    engine::Ref<PolicyManager> m_policy;
    engine::Ref<ComicsManager> m_comic;
    engine::Subscription m_sceneLoaded;
    engine::Subscription m_input;
    engine::Subscription m_shown;
};
