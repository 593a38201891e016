#pragma once
// A scripted path through the real screens: a JSON array of steps, each an object with one verb.
//
//   [ {"until": "MainMenu", "timeout": 20},
//     {"tapText": "Play"},
//     {"until": "PreGameplay", "timeout": 30},
//     {"tap": "PreGameplay/ButtonStart"},
//     {"drag": {"from": [0.5, 0.6], "to": [0.5, 0.4], "seconds": 1.5}},
//     {"wait": 2}, {"expect": "Gameplay"}, {"autopilot": true}, {"screenshot": "play.png"} ]
//
// tap: an element by path; tapText: the first interactable button whose label reads the text in
// the current language; drag: screen fractions from the top-left corner; wait: seconds of the
// game's clock (unscaled, so a wait passes while play is paused); until: a window on top within
// the timeout (seconds, default 30); expect: that window is on top now (for both, the first
// start's scenes are named "PolicyConsent" and "Comic": a script on an empty data folder begins
// at the consent, e.g. {"until": "PolicyConsent"}, {"tapText": "OK"}, {"until": "Comic"}, then
// {"tap": "Comic/ButtonSkip"}, {"tap": "Comic/ButtonClose"} once its loading screen is gone); autopilot: on or off;
// screenshot: a PNG of the window (window backends only); say: prints "say: text" on standard
// output at once, so a program driving the window from outside knows where the script is; see:
// an element is on screen ({"see": "path"}), and reads a text ({"see": {"path": p, "text": t}})
// or a number of at least n ({"see": {"path": p, "atLeast": n}}). A step that cannot be done stops the
// run with an error naming its index and verb. A tap with "ifShown": true is skipped when its element
// is not on screen: for prompts a player closes when they come, such as the rating request that
// appears only after some minutes of play.
#include <nlohmann/json.hpp>

#include <functional>

#include <stdexcept>
#include <string>
#include <vector>

class GameDriver;

struct UiScriptStep {
    std::string verb;
    nlohmann::json argument;
    bool ifShown = false;
};

class UiScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses a script; throws UiScriptError naming the file and the step for a malformed one.
std::vector<UiScriptStep> ParseUiScript(const std::string& text, const std::string& file);
std::vector<UiScriptStep> LoadUiScript(const std::string& path);

struct UiScriptResult {
    int stepsRun = 0;
    /// {"windows": [...], "top": "...", "steps": n, "playerTravel": units}
    std::string ToJson(const GameDriver& driver) const;
};

/// Runs the steps; throws UiScriptError ("step 3 (tap): no element 'X'") when one fails.
/// `screenshot` takes a PNG of the current frame and returns false when it cannot.
UiScriptResult RunUiScript(GameDriver& driver, const std::vector<UiScriptStep>& steps,
                           const std::function<bool(const std::string& path)>& screenshot);
