/*
 * Reads a JSON array of steps, checks its form and plays it against the running game. Parsing
 * checks the verbs and options and folds the options of until into its argument; most other
 * arguments are checked only when their step runs. The run goes through the steps in order and
 * does its waiting by stepping the driver, so the game goes on meanwhile. Malformed scripts and
 * steps that cannot be done are reported by throwing UiScriptError.
 */
#include "runner/ui_script.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "runner/game_driver.h"
#include "ui/framework/window_type.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Each name needs a branch in RunUiScript: a verb without one would pass the parser and be counted
// as run while doing nothing.
const std::vector<std::string> kVerbs = {"tap", "tapText", "drag", "wait", "until", "expect", "autopilot", "screenshot", "say", "see"};

// Step numbers in messages count from 0, like the indices of the script's array.
[[noreturn]] void Fail(std::size_t index, const std::string& verb, const std::string& problem) {
    throw UiScriptError(fmt::format("step {} ({}): {}", index, verb, problem));
}

engine::Vector2 FractionToPixels(const nlohmann::json& point, std::size_t index, const std::string& verb) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
        Fail(index, verb, "expected a point [x, y] in screen fractions");
    const float x = point[0].get<float>(), y = point[1].get<float>();
    if (x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f) Fail(index, verb, "screen fractions lie between 0 and 1");
    // Scripts measure y from the top, screen pixels from the bottom, hence 1 - y. On a screen of
    // 1000 by 2000, [0.5, 0.4] becomes (500, 1200).
    return {x * static_cast<float>(engine::Screen::width()), (1.0f - y) * static_cast<float>(engine::Screen::height())};
}

// A window type's name, or one of the first start's scenes, which are no windows of the window
// controller.
std::string WindowArgument(const UiScriptStep& step, std::size_t index) {
    const nlohmann::json& name = step.argument;
    if (!name.is_string()) Fail(index, step.verb, "expected a window type name");
    const std::string wanted = name.get<std::string>();
    if (wanted != "PolicyConsent" && wanted != "Comic" && !ParseWindowType(wanted))
        Fail(index, step.verb, "unknown window type '" + wanted + "'");
    return wanted;
}

}  // namespace

std::vector<UiScriptStep> ParseUiScript(const std::string& text, const std::string& file) {
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value, and
    // the error thrown for it can name the file.
    const nlohmann::json script = nlohmann::json::parse(text, nullptr, false);
    if (script.is_discarded()) throw UiScriptError(file + ": not valid JSON");
    if (!script.is_array()) throw UiScriptError(file + ": expected an array of steps");
    std::vector<UiScriptStep> steps;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const nlohmann::json& entry = script[i];
        if (!entry.is_object() || entry.empty())
            throw UiScriptError(fmt::format("{}: step {}: expected an object with one verb", file, i));
        std::string verb;
        for (const auto& [key, value] : entry.items()) {
            // These keys are options, so they do not count towards the one verb allowed. Whether
            // they suit the verb is checked below, once it is known.
            if (key == "timeout" || key == "settle" || key == "ifShown") continue;
            if (std::find(kVerbs.begin(), kVerbs.end(), key) == kVerbs.end())
                throw UiScriptError(fmt::format("{}: step {} ({}): unknown verb", file, i, key));
            if (!verb.empty()) throw UiScriptError(fmt::format("{}: step {}: more than one verb", file, i));
            verb = key;
        }
        if (verb.empty()) throw UiScriptError(fmt::format("{}: step {}: no verb", file, i));
        // The type is tested before the value is read, so a timeout of the wrong type gets this
        // message and not an exception from the JSON library.
        if (entry.contains("timeout") && (verb != "until" || !entry["timeout"].is_number() || entry["timeout"].get<double>() <= 0))
            throw UiScriptError(fmt::format("{}: step {} ({}): \"timeout\" is a positive number of seconds for until", file, i, verb));
        nlohmann::json argument = entry.at(verb);
        if (entry.contains("settle") && (verb != "until" || !entry["settle"].is_number_integer() || entry["settle"].get<int>() < 0))
            throw UiScriptError(fmt::format("{}: step {} ({}): \"settle\" is a whole number of frames (0 or more) for until", file, i, verb));
        if (entry.contains("ifShown") && ((verb != "tap" && verb != "tapText") || !entry["ifShown"].is_boolean()))
            throw UiScriptError(fmt::format("{}: step {} ({}): \"ifShown\" is true or false, for tap and tapText", file, i, verb));
        // The window name and its options become one object: {"until": "MainMenu"} turns into
        // window "MainMenu", timeout 30 and settle 30. The name itself is checked by
        // WindowArgument when the step runs.
        if (verb == "until")
            argument = {{"window", argument}, {"timeout", entry.value("timeout", 30.0)}, {"settle", entry.value("settle", 30)}};
        steps.push_back({verb, std::move(argument), entry.value("ifShown", false)});
    }
    return steps;
}

std::vector<UiScriptStep> LoadUiScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw UiScriptError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The path doubles as the file name in error messages.
    return ParseUiScript(text.str(), path);
}

// Apart from the step count, the values are read from the driver at the time of this call, so call
// it before the game moves on. The ordered JSON type keeps the keys in the order written here.
std::string UiScriptResult::ToJson(const GameDriver& driver) const {
    nlohmann::ordered_json j;
    j["windows"] = driver.windows();
    j["top"] = driver.TopName();
    j["steps"] = stepsRun;
    j["playerTravel"] = driver.playerTravel();
    return j.dump(2);
}

// A run that returns has stepsRun equal to the number of steps, because a step is either counted,
// skipped taps included, or ends the run by throwing.
UiScriptResult RunUiScript(GameDriver& driver, const std::vector<UiScriptStep>& steps,
                           const std::function<bool(const std::string&)>& screenshot) {
    UiScriptResult result;
    engine::Scene& scene = driver.runtime().scene();
    // The waits below advance the game through this, so they end with an error once the game quits
    // instead of looping on.
    const auto step = [&](std::size_t index, const std::string& verb) {
        if (!driver.Step()) Fail(index, verb, "the game quit");
    };
    // Lets the pointer's queued presses play out before the next step.
    const auto settle = [&](std::size_t index, const std::string& verb) {
        while (driver.ui().Busy()) step(index, verb);
        // One more frame after the release was fed, giving the game time to react before the next
        // step looks at the screen.
        step(index, verb);
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const UiScriptStep& s = steps[i];
        if (s.verb == "tap" || s.verb == "tapText") {
            if (!s.argument.is_string()) Fail(i, s.verb, "expected a string");
            const std::string what = s.argument.get<std::string>();
            engine::GameObject* element =
                s.verb == "tap" ? UiDriver::FindElement(scene, what) : UiDriver::FindByText(scene, what);
            // FindElement may return an inactive object, so a null check alone would not show that
            // a prompt is absent.
            if (s.ifShown && (!element || !element->activeInHierarchy())) {
                ++result.stepsRun;
                continue;
            }
            if (!element) Fail(i, s.verb, s.verb == "tap" ? "no element '" + what + "'" : "no interactable button reads '" + what + "'");
            driver.ui().Tap(*element);
            settle(i, s.verb);
        } else if (s.verb == "drag") {
            const nlohmann::json& a = s.argument;
            if (!a.is_object() || !a.contains("from") || !a.contains("to"))
                Fail(i, s.verb, "expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
            const double seconds = a.value("seconds", 0.5);
            if (seconds <= 0.0) Fail(i, s.verb, "\"seconds\" must be positive");
            // The drag is cut into frames of the runtime's fixed step: the default 0.5 s at a step
            // of 0.02 s makes 25 moves.
            const double frame = driver.runtime().options().fixedStep;
            driver.ui().Drag(FractionToPixels(a["from"], i, s.verb), FractionToPixels(a["to"], i, s.verb),
                             static_cast<float>(seconds), static_cast<float>(frame));
            settle(i, s.verb);
        } else if (s.verb == "wait") {
            if (!s.argument.is_number() || s.argument.get<double>() < 0.0) Fail(i, s.verb, "expected seconds (0 or more)");
            // The loop tests the clock before it steps, so a wait of 0 runs no frame.
            const double until = engine::Time::realtimeSinceStartupAsDouble() + s.argument.get<double>();
            while (engine::Time::realtimeSinceStartupAsDouble() < until) step(i, s.verb);
        } else if (s.verb == "until") {
            // WindowArgument expects the name to be the whole argument, so it is lifted out into a
            // temporary step. An until step built without the parser must carry window, timeout
            // and settle, since all three are read here without a check.
            UiScriptStep named{s.verb, s.argument["window"]};
            const std::string wanted = WindowArgument(named, i);
            const double until = engine::Time::realtimeSinceStartupAsDouble() + s.argument["timeout"].get<double>();
            // A window already on top passes without a wait, leaving only the settle frames.
            while (driver.TopName() != wanted) {
                // The deadline is tested only while the window is still missing, so one that comes
                // up in a frame running past the timeout is accepted.
                if (engine::Time::realtimeSinceStartupAsDouble() > until)
                    Fail(i, s.verb, fmt::format("{} was not on top within {} s (on top: {})", wanted,
                                                s.argument["timeout"].get<double>(), driver.TopName()));
                step(i, s.verb);
            }
            // Once it is on top, let it finish showing so its buttons can be pressed ("settle": 0
            // catches a short-lived window, such as the victory moment, for a screenshot).
            for (int f = 0; f < s.argument["settle"].get<int>(); ++f) step(i, s.verb);
        } else if (s.verb == "expect") {
            // Looks once and runs no frame, so a window that is still on its way fails here where
            // until would wait for it.
            const std::string wanted = WindowArgument(s, i);
            if (driver.TopName() != wanted)
                Fail(i, s.verb, fmt::format("{} is not on top (on top: {})", wanted, driver.TopName()));
        } else if (s.verb == "autopilot") {
            if (!s.argument.is_boolean()) Fail(i, s.verb, "expected true or false");
            driver.SetAutopilot(s.argument.get<bool>());
            // Runs one frame with the new setting before the next step.
            step(i, s.verb);
        } else if (s.verb == "see") {
            // {"see": "path"}, {"see": {"path": "...", "text": "..."}} or {"atLeast": n}: the
            // element is on screen now and reads the text, or a number of at least n.
            const nlohmann::json& a = s.argument;
            const bool simple = a.is_string();
            if (!simple && !(a.is_object() && a.contains("path") && a["path"].is_string()))
                Fail(i, s.verb, "expected a path, or {\"path\": \"...\", \"text\": \"...\"}");
            const std::string path = simple ? a.get<std::string>() : a["path"].get<std::string>();
            // An inactive fallback from FindElement is no success here, hence the
            // activeInHierarchy test that follows.
            engine::GameObject* element = UiDriver::FindElement(scene, path);
            if (!element || !element->activeInHierarchy()) Fail(i, s.verb, "'" + path + "' is not on screen");
            const std::string shown = UiDriver::LabelOf(*element);
            if (!simple && a.contains("atLeast")) {
                char* end = nullptr;
                // Reads a leading number and ignores what follows it: "120 m" counts as 120. With
                // "x5" nothing is read, end stays at the start of the text and the step fails.
                const double value = std::strtod(shown.c_str(), &end);
                if (shown.empty() || end == shown.c_str() || !a["atLeast"].is_number() || value < a["atLeast"].get<double>())
                    Fail(i, s.verb, fmt::format("'{}' reads '{}', not a number of at least {}", path, shown, a["atLeast"].dump()));
            }
            // Checked in addition to atLeast, so a step that gives both needs both to hold. The
            // whole label has to match, not a part of it.
            if (!simple && a.contains("text") && shown != a["text"].get<std::string>())
                Fail(i, s.verb, fmt::format("'{}' reads '{}', not '{}'", path, shown, a["text"].get<std::string>()));
        } else if (s.verb == "say") {
            // A line on standard output the moment the step runs, for a program watching the
            // game from outside (a test that drives the window with real pointer events).
            if (!s.argument.is_string()) Fail(i, s.verb, "expected a text");
            std::printf("say: %s\n", s.argument.get<std::string>().c_str());
            // Output to a pipe is usually buffered, so without the flush the watching program
            // would get the line late.
            std::fflush(stdout);
        } else if (s.verb == "screenshot") {
            if (!s.argument.is_string() || s.argument.get<std::string>().empty()) Fail(i, s.verb, "expected a file name");
            // An empty function counts as unable to take one, so a caller without a window may
            // pass none.
            if (!screenshot || !screenshot(s.argument.get<std::string>()))
                Fail(i, s.verb, "screenshots need a window (not --headless)");
        }
        ++result.stepsRun;
    }
    return result;
}
