#pragma once
// Plays one match the way the screens will: loads it through the five loading steps, starts it,
// and runs it to its end. Headless, the autopilot plays and a report is kept; with a window the
// mouse is the finger.
#include "runner/autopilot.h"
#include "runner/match_report.h"

#include "core/game_mode.h"
#include "engine/core/event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}
class PlayerFood;

struct MatchRunOptions {
    GameMode mode = GameMode::Classic;
    int level = 0;
    /// Game seconds after which a headless match ends as a timeout.
    double seconds = 180.0;
    std::uint64_t seed = 0;
    bool autopilot = true;
};

/// "classic", "battleroyale" or "time" to a mode; nothing for anything else.
std::optional<GameMode> ParseGameMode(const std::string& name);
std::string GameModeName(GameMode mode);

class MatchRunner {
public:
    MatchRunner(engine::Runtime& runtime, MatchRunOptions options);
    ~MatchRunner();

    /// Loads the game scene and the match, and starts play. Throws AssetError for bad content.
    void Start();
    /// Steps the runtime until the match ends or the time is up, then returns the report.
    MatchReport Run();
    /// Until the menus exist: plays in the window until it is closed. A few seconds after a
    /// match ends the next one starts, the next level after a win, the same level after a loss.
    int PlayInWindow();
    /// After Run: the report so far.
    const MatchReport& report() const { return m_report; }

private:
    void Sample();
    void Steer();
    bool Decided() const { return m_report.outcome != "timeout"; }
    void ResetReport();

    engine::Runtime& m_runtime;
    MatchRunOptions m_options;
    MatchReport m_report;
    Autopilot m_autopilot;
    std::vector<double> m_frameMs;
    engine::SubscriptionBag m_subscriptions;
    double m_startTime = 0.0;
};
