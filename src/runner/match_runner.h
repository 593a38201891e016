#pragma once
// Plays one match through the real screens, as a player would: from start-up to the main menu,
// Play, the loading screen, the pre-gameplay start (or its countdown), play with the autopilot
// steering through the pointer, until the game shows the match's result screen. The runner only
// presses what a player would press and reports what it saw; the game decides everything else.
// With a window the mouse is the finger and the runner only starts the match.
#include "runner/frame_time_histogram.h"
#include "runner/game_driver.h"
#include "runner/match_report.h"
#include "runner/progress_watch.h"

#include "core/game_mode.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}
class BotFood;

struct MatchRunOptions {
    GameMode mode = GameMode::Classic;
    /// The Classic level to play; -1 plays the one the campaign is at (its last checkpoint).
    int level = -1;
    /// The player takes the continue offer (watching the rewarded advert to its end) instead of
    /// refusing it, and on the level-won screen takes the checkpoint offer.
    bool takeContinue = false;
    bool takeCheckpoint = false;
    /// Game seconds of play after which a headless run stops watching (a timeout).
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

    /// Start-up, main menu, Play: steps until the match is loaded and waits to start. Throws
    /// AssetError for bad content, std::runtime_error when the screens never get there.
    void Start();
    /// Plays until the game shows a result screen or the time is up, then returns the report.
    MatchReport Run();
    /// After a match Run saw to its result screen: presses that screen's main button (next level
    /// or play again) and steps until the next match is loaded, as Start does. Throws as Start.
    void StartNext();
    /// In a window: the player plays from the loaded match on, through the real screens.
    int PlayInWindow();
    const MatchReport& report() const { return m_report; }
    GameDriver& driver() { return m_driver; }

private:
    void BeginMatch();
    void OnGameplayShown();
    void PressWhatAPlayerWould();
    void Sample(double frameSeconds);
    void SampleFood();
    void PressTutorialPage();
    /// Closes the house advert once its countdown lets the player (true when it was pressed).
    bool CloseAdvert();
    void PressCheckpoint();
    /// The element at a window path, found once and kept while it exists: the windows are made
    /// once, and searching the whole scene (every food included) each frame for the few buttons
    /// a player would press cost more than the game's own frame.
    engine::GameObject* Element(const std::string& path);
    /// As GameDriver::CanPress, on the kept element.
    bool CanPress(const std::string& path);
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> m_elements;

    bool m_continuePressed = false;
    bool m_checkpointPressed = false;
    bool m_inContinue = false;
    int m_livesAtOffer = 0;
    void SampleFirstView();
    void Finish(WindowType resultScreen);
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);

    struct BotTrack {
        engine::Vector3 last{0.0f};
        double distance = 0.0;
        double seconds = 0.0;
        std::string temperament;
        // The spot the bot has stayed within since stillSince (game seconds of play).
        engine::Vector3 anchor{0.0f};
        double stillSince = 0.0;
        double longestStill = 0.0;
        double lastSeen = 0.0;
    };
    void CloseStillStretch(BotTrack& track, double now);

    engine::Runtime& m_runtime;
    MatchRunOptions m_options;
    MatchReport m_report;
    GameDriver m_driver;
    FrameTimeHistogram m_frameMs;
    ProgressWatch m_progress;
    engine::SubscriptionBag m_subscriptions;
    bool m_playing = false;
    bool m_finished = false;
    bool m_startPressed = false;
    double m_playStart = 0.0;
    double m_startClock = 0.0;
    long m_frames = 0;
    long m_playFrames = 0;
    std::size_t m_windowsFrom = 0;
    std::vector<int> m_massBySecond;  // the pig's mass at each whole second of play
    std::unordered_map<engine::Ref<BotFood>, BotTrack> m_bots;
};
