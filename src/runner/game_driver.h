#pragma once
// Drives the whole game as a player would, for the headless runner, UI scripts and tests: loads
// the game scene (start-up, then the main menu), steps frames, presses the interface through the
// pointer (UiDriver) and, when asked, lets the autopilot steer during play. It only presses and
// watches: which window follows which, and when a match starts or ends, is the game's own affair.
#include "runner/autopilot.h"
#include "runner/ui_driver.h"
#include "ui/framework/window_type.h"

#include "engine/core/event.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

class GameDriver {
public:
    explicit GameDriver(engine::Runtime& runtime);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    /// Loads the game scene unless it is the one running. Throws AssetError for bad content.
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
    /// The window stack, bottom first: the current screen, then the open popups.
    static std::vector<WindowType> Stack();
    /// The element is on screen and its button can be pressed now.
    bool CanPress(const std::string& path);
    /// What is on screen, as JSON: {"stack": [...], "elements": [{path, rect, text, interactable}]}.
    /// Rects are [x, y, w, h] in screen fractions from the top-left corner.
    std::string DumpUi();

    /// How far the player's pig has walked while the gameplay screen was on top (world units,
    /// jumps across the wrapping edge left out).
    double playerTravel() const { return m_playerTravel; }

    /// Seconds the autopilot spent deciding in the last frame (not the game's work).
    double lastAutopilotMs() const { return m_autopilotMs; }

private:
    void Steer();
    void TrackPlayer();

    engine::Runtime& m_runtime;
    UiDriver m_ui;
    Autopilot m_pilot;
    bool m_autopilot = false;
    bool m_releasePending = false;
    double m_autopilotMs = 0.0;
    double m_playerTravel = 0.0;
    std::optional<engine::Vector3> m_playerLast;
    std::vector<std::string> m_windows;
    engine::Subscription m_input;
    engine::Subscription m_shown;
};
